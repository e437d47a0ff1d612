#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/network/TestAdNetwork.h"
#include "platform/replay/RecordingSink.h"

namespace engine {

class Recorder;
class WebBackend;
class World;

// A recording kept by the page (index.html's Module.brelloqRecording): it holds each line in the
// page's memory at once and stores the run in the browser's IndexedDB every second and whenever
// the page hides or fails, keeping the last three runs for the player to download. The page
// outlives a failure of the game's code, so a crash keeps every line handed over.
class PageRecording final : public RecordingSink {
 public:
  // Null when the page keeps no recordings.
  static std::unique_ptr<PageRecording> Open();

  std::string Append(const std::string& line) override;
  std::string Place() const override { return place_; }

 private:
  explicit PageRecording(std::string place) : place_(std::move(place)) {}

  std::string place_;
};

// Starts recording the page's run, which begins at `startScene`, with the seed and the test ad
// network's settings the world and its backend were made with; says so in the log when the page
// keeps no recordings. The recorder then watches the loop's turns.
void RecordPageRun(Recorder& recorder, World& world, WebBackend& backend, std::uint32_t seed,
                   const TestAdNetwork::Settings& ads, const std::string& startScene);

}  // namespace engine
