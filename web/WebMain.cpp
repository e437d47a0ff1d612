// The browser's entry point: builds the world on the web backend, opens "Home" and hands the
// frame loop to the browser; the page asks for the sound clips once the first frame is on screen
// (brelloq_make_sound_clips). `?trace=1` in the page's address prints the trace to the console;
// brelloq_button_centre lets a test find a button as input scripts do.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "content/Scenes.h"
#include "content/makers/AudioMaker.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/openal/OpenAlAudioDevice.h"
#include "platform/backend/web/LocalStoragePrefs.h"
#include "platform/backend/web/PageRecording.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebLoop.h"
#include "platform/backend/web/WebPage.h"
#include "platform/core/World.h"
#include "platform/replay/Recorder.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr const char* kContentDir = "/content";

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(emscripten_get_now() * 1000.0) ^ static_cast<std::uint32_t>(std::time(nullptr));
}

engine::WorldOptions BrowserWorld(std::uint32_t seed) {
  engine::WorldOptions options;
  // Both folders live in the page's memory: the content is unpacked there from brelloq.data (and
  // the clips made), and the data folder holds only the screenshot (the preferences are in
  // localStorage).
  options.dataDir = "/data";
  options.contentDir = kContentDir;
  options.seed = seed;
  options.prefsStorage = [](const engine::Files&) { return std::make_unique<engine::LocalStoragePrefs>(); };
  return options;
}

// The page's world and its sound device, for the page's calls below; set once main() has opened
// "Home".
engine::World* pageWorld = nullptr;
engine::OpenAlAudioDevice* pageSound = nullptr;

}  // namespace

// For tests and tools that drive the page: the centre, in canvas pixels, of the active button
// whose handler is `handler` ("HomeViewController.PlayBtn"), written to centre[0..1]. 0 when no
// such button is active.
extern "C" EMSCRIPTEN_KEEPALIVE int brelloq_button_centre(const char* handler, float* centre) {
  if (!pageWorld) return 0;
  const auto found = pageWorld->System<engine::EventSystem>().FindButton(handler);
  if (!found) return 0;
  centre[0] = found->x;
  centre[1] = found->y;
  return 1;
}

// Opens the sound device and makes the sound clips and hands them to the game, once: the page
// calls it just after the first frame, and at the first press if that comes sooner, so the press
// has its sound. The clips are made rather than downloaded (the music alone would be 4 MB), which
// takes a few hundred milliseconds, and the device's AudioContext some more: too long to wait for
// before the first frame. 0 until main() has opened "Home".
extern "C" EMSCRIPTEN_KEEPALIVE int brelloq_make_sound_clips() {
  static bool made = false;
  if (made) return 1;
  if (!pageWorld) return 0;
  made = true;
  const double started = emscripten_get_now();
  pageSound->OpenOrStaySilent(pageWorld->log());
  const bool clipsMade = brelloq::MakeAudioClips(kContentDir);
  pageWorld->platform().clips->LoadDeferred();
  pageWorld->log().Line(std::string(clipsMade ? "made the sound clips" : "could not make every sound clip") + " in " +
                        std::to_string(static_cast<int>(emscripten_get_now() - started)) + " ms");
  return 1;
}

int main() {
  engine::web::MarkStartStep("brelloq: game started");
  // --- initialise --- (everything lives as long as the page: the loop outlasts main)
  const std::uint32_t seed = ClockSeed();
  static engine::World world(BrowserWorld(seed));
  if (engine::web::QueryFlag("trace")) world.trace().Open("/dev/stdout");
  engine::TestAdNetwork::Settings ads;
  ads.seed = engine::BackendServices::AdNetworkSeed(seed);
  // Web Audio through Emscripten's OpenAL: the desktop's device works unchanged. It opens with the
  // sound clips (brelloq_make_sound_clips); until then nothing plays.
  auto sound = std::make_unique<engine::OpenAlAudioDevice>();
  pageSound = sound.get();
  static engine::WebBackend backend(world, std::move(sound), ads);
  // WebGL 2 first: a browser that cannot draw says so before anything else is done.
  const std::string error = backend.Open();
  if (!error.empty()) {
    world.log().Line(error);
    engine::web::ShowFailure(error);
    return 1;
  }
  // The scenes take their clips now and play them once they are made.
  world.platform().clips->DeferLoading();
  brelloq::RegisterScenes(world, {});
  // Every game records itself from its first scene on, for the player to download.
  static engine::Recorder recorder;
  engine::RecordPageRun(recorder, world, backend, seed, ads, "Home");
  world.LoadSceneNow("Home");
  engine::web::MarkStartStep("brelloq: home scene built");
  pageWorld = &world;

  // --- run ---
  static engine::WebLoop loop(world, backend);
  loop.SetRecorder(&recorder);
  loop.Start();
  return 0;
}
