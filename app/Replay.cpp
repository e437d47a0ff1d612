/*
 * Stores the options that shape a run in a recording and rebuilds the run from them later.
 * LoadReplay checks the stored values and puts them into Options, PrepareReplayDataFolder restores
 * the starting preferences, and RunReplay advances the frame driver once per recorded turn.
 * RecordedRunOptions writes startScene, level, fixedDt, autoplay and player under the names
 * LoadReplay looks up, so a renamed key has to change in both.
 */
#include "Replay.h"

#include <cmath>
#include <filesystem>

#include "platform/backend/BackendServices.h"
#include "platform/backend/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/replay/RecordedAdSettings.h"

namespace brelloq::app {

namespace {

using Json = nlohmann::json;

// `value` when it is a finite number within min..max.
bool ReadNumber(const Json& run, const char* key, double min, double max, double& out) {
  // A missing key is a success that leaves `out` as it was, so the caller's value stands; only a
  // present but bad one fails. ReadText follows the same rule.
  if (!run.contains(key)) return true;
  const Json& value = run[key];
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
      value.get<double>() > max) {
    return false;
  }
  out = value.get<double>();
  return true;
}

bool ReadText(const Json& run, const char* key, std::string& out) {
  if (!run.contains(key)) return true;
  if (!run[key].is_string()) return false;
  out = run[key].get<std::string>();
  return true;
}

}  // namespace

Json RecordedRunOptions(const Options& options, const engine::TestAdNetwork::Settings& ads) {
  Json run = engine::RecordedAdSettings(ads);
  run.update({{"startScene", options.startScene},
              {"level", options.level},
              {"fixedDt", options.fixedDeltaTime},
              {"autoplay", options.autoplay},
              {"player", options.player}});
  return run;
}

ReplayLoad LoadReplay(const std::string& path, Options& options) {
  std::string error;
  const auto bytes = engine::Files::ReadAllBytes(path, &error);
  if (!bytes) return {{}, "recording " + path + " " + error};
  auto load = engine::ParseRecording(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!load.error.empty()) return {{}, "recording " + path + ": " + load.error};
  const Json& run = load.recording.header.run;
  // ReadNumber gives doubles, so these two are read aside and narrowed once all checks have
  // passed. The other options are written as they are read, so after an error `options` may be
  // partly changed.
  double level = options.level, fixedDt = options.fixedDeltaTime;
  bool ok = ReadText(run, "startScene", options.startScene) && ReadNumber(run, "level", 0, brelloq::kLastLevel, level) &&
            ReadNumber(run, "fixedDt", 0, 1.0 / 3.0, fixedDt) && ReadText(run, "player", options.player) &&
            ReadNumber(run, "adLatency", 0, 600, options.adLatency) &&
            ReadNumber(run, "adFill", 0, 1, options.adFill) && ReadNumber(run, "adLength", 0, 600, options.adLength) &&
            ReadText(run, "adViewer", options.adViewer);
  if (run.contains("autoplay")) {
    ok = ok && run["autoplay"].is_boolean();
    // Read only once the type is known to be boolean, because get<bool> throws on any other.
    if (ok) options.autoplay = run["autoplay"].get<bool>();
  }
  // ReadText accepts any string, so the names are held here to the words the command line allows.
  // The values tested are the final ones, whether from the recording or already in `options`.
  const bool known =
      (options.startScene == "Home" || options.startScene == "Loading" || options.startScene == "Ingame") &&
      (options.adViewer == "watch" || options.adViewer == "close");
  if (!ok || !known) return {{}, "recording " + path + ": line 1 has a malformed \"run\""};
  options.level = static_cast<int>(level);
  options.fixedDeltaTime = static_cast<float>(fixedDt);
  // The recorded seed replaces one given on the command line, since other random numbers would
  // give another game.
  options.seed = load.recording.header.seed;
  return {std::move(load.recording), {}};
}

std::string ReplayCaveat(const std::string& path, const engine::RecordingHeader& header) {
  // A page served with a publisher id showed the web's own ads, whose answers came from outside.
  if (!header.run.contains("ads")) return {};
  return "recording " + path +
         ": its ads came from the web's Ad Placement API, which a replay cannot ask again; it shows the test network's, "
         "so it may part from the play at the first ad";
}

std::string PrepareReplayDataFolder(const std::string& dataDir, const engine::RecordingHeader& header) {
  const engine::Files files(dataDir);
  const std::string prefs = engine::Files::Combine(dataDir, "prefs.json");
  // Empty preferences mean the run began with none, so a file left by an earlier replay has to go.
  // Finding no file there is the normal case and not an error.
  if (header.prefs.empty()) {
    std::error_code ignored;
    std::filesystem::remove(prefs, ignored);
    return {};
  }
  return files.WriteAllText(prefs, header.prefs);
}

void RunReplay(engine::World& world, engine::BackendServices& backend, const engine::Recording& recording) {
  engine::FrameDriver driver(world, backend);
  std::size_t next = 0;
  // Both callbacks look up turns[next] when the driver asks, through the counter the loop moves,
  // so `next` must stay put until Advance returns.
  driver.SetElapsedSource([&] { return recording.turns[next].elapsedSeconds; });
  driver.SetInputFeed([&](engine::World& w) {
    for (const engine::InputEvent& event : recording.turns[next].input) w.input().Apply(event);
  });
  for (; next < recording.turns.size(); ++next) {
    const engine::RecordedTurn& turn = recording.turns[next];
    // A turn without a size keeps the one set before it.
    if (turn.screen) {
      world.screen().width = turn.screen->x;
      world.screen().height = turn.screen->y;
    }
    // The size and the ad's close are put in place before Advance, so the frame of this turn
    // already runs with them.
    if (turn.adClose) backend.adNetwork().CloseByViewer();
    driver.Advance();
  }
}

}  // namespace brelloq::app
