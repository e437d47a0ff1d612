#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backend/FrameDriver.h"
#include "platform/replay/Recording.h"

namespace engine {

// Records the run as it is played, in the data folder, a line per turn written at once so that a
// crash keeps everything up to its last frame. The last three runs are kept (recording.jsonl, the
// one before as recording-1.jsonl, then recording-2.jsonl); a run stops recording after
// kMaxTurns turns (an hour at 60 frames a second), saying so once in the log.
class Recorder final : public TurnRecorder {
 public:
  static constexpr std::int64_t kMaxTurns = 216000;
  static constexpr int kKeptRuns = 3;

  // The recording of this run: <data folder>/recordings/recording.jsonl.
  static std::string PathIn(const World& world);

  // Opens the file and writes the header; `adCloses` counts the player's closes of the ad card
  // so far. Returns an error message, or empty.
  std::string Start(World& world, const RecordingHeader& header, std::function<std::uint64_t()> adCloses);
  ~Recorder() override;

  const std::string& path() const { return path_; }

  void BeginTurn(double elapsedSeconds) override;
  void BeginFrame(World& world) override;

 private:
  void Write(const std::string& line);
  void FinishTurn();

  int fd_ = -1;
  std::string path_;
  std::function<std::uint64_t()> adCloses_;
  std::uint64_t lastAdCloses_ = 0;
  glm::ivec2 lastScreen_{0, 0};
  std::int64_t turns_ = 0;
  bool turnOpen_ = false;
  RecordedTurn turn_;
  World* world_ = nullptr;
};

}  // namespace engine
