#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backend/FrameDriver.h"
#include "platform/replay/Recording.h"
#include "platform/replay/RecordingSink.h"

namespace engine {

// Records the run as it is played, a line per turn handed to the sink as the turn's frame begins,
// so that a crash keeps everything up to its last frame. A run stops recording after kMaxTurns
// turns (an hour at 60 frames a second) or kMaxBytes, or when the sink cannot keep a line, saying
// so once in the log.
class Recorder final : public TurnRecorder {
 public:
  static constexpr std::int64_t kMaxTurns = 216000;
  // An hour of turns takes about 4 MB; only a pointer that moves every frame of it takes more.
  static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

  explicit Recorder(std::int64_t maxTurns = kMaxTurns, std::size_t maxBytes = kMaxBytes)
      : maxTurns_(maxTurns), maxBytes_(maxBytes) {}

  // Writes the header into `sink`; `adCloses` counts the player's closes of the ad card so far.
  void Start(World& world, std::unique_ptr<RecordingSink> sink, const RecordingHeader& header,
             std::function<std::uint64_t()> adCloses);
  ~Recorder() override;

  void BeginTurn(double elapsedSeconds) override;
  void BeginFrame(World& world) override;

 private:
  void Write(const std::string& line);
  void FinishTurn();
  void Stop(const std::string& why);

  const std::int64_t maxTurns_;
  const std::size_t maxBytes_;
  std::unique_ptr<RecordingSink> sink_;
  std::function<std::uint64_t()> adCloses_;
  std::uint64_t lastAdCloses_ = 0;
  glm::ivec2 lastScreen_{0, 0};
  std::int64_t turns_ = 0;
  std::size_t bytes_ = 0;
  bool turnOpen_ = false;
  RecordedTurn turn_;
  World* world_ = nullptr;
};

}  // namespace engine
