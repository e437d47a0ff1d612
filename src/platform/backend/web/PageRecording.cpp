#include "platform/backend/web/PageRecording.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

#include "platform/backend/web/WebBackend.h"
#include "platform/core/World.h"
#include "platform/replay/RecordedAdSettings.h"
#include "platform/replay/Recorder.h"

namespace engine {

namespace {

// Starts the page's run; where the page keeps it (malloc'd), or null when it keeps none.
EM_JS(char*, brelloq_recording_open, (), {
  if (!Module.brelloqRecording) return 0;
  return allocateUTF8(Module.brelloqRecording.start());
});

// The page always takes the line: what its storage refuses it keeps in memory.
EM_JS(void, brelloq_recording_append, (const char* line, int length),
      { Module.brelloqRecording.append(UTF8ToString(line, length)); });

}  // namespace

std::unique_ptr<PageRecording> PageRecording::Open() {
  char* place = brelloq_recording_open();
  if (!place) return nullptr;
  std::unique_ptr<PageRecording> recording(new PageRecording(place));
  std::free(place);
  return recording;
}

std::string PageRecording::Append(const std::string& line) {
  brelloq_recording_append(line.data(), static_cast<int>(line.size()));
  return {};
}

void RecordPageRun(Recorder& recorder, World& world, WebBackend& backend, std::uint32_t seed,
                   const TestAdNetwork::Settings& ads, const std::string& startScene) {
  auto sink = PageRecording::Open();
  if (!sink) {
    world.log().Line("recording: this page keeps no recordings");
    return;
  }
  // The run as `brelloq --replay` builds it again: the options it reads, as the page made them.
  RecordingHeader header{BRELLOQ_VERSION,
                         seed,
                         {world.screen().width, world.screen().height},
                         world.prefs().Document(),
                         RecordedAdSettings(ads)};
  header.run["startScene"] = startScene;
  // The Ad Placement API's answers come from outside the game and are not recorded: a replay says so.
  if (backend.AdsFromThePlacementApi()) header.run["ads"] = "Ad Placement API";
  recorder.Start(world, std::move(sink), header, [&backend] { return backend.services().adNetwork().ViewerCloses(); });
}

}  // namespace engine
