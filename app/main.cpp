// brelloq: the game's command. Reads the command line, builds the world on the headless or the
// desktop backend, opens the first scene and runs the frame loop until the run is over.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CheckContent.h"
#include "CommandLine.h"
#include "CrashNote.h"
#include "HeadlessLoop.h"
#include "InputScript.h"
#include "Replay.h"
#include "content/LevelTableLoader.h"
#include "content/Scenes.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/World.h"
#include "platform/io/ContentDir.h"
#include "platform/io/Files.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/RecordingFile.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/PlayerProfile.h"
#include "tools/report/BalanceReport.h"

#ifdef BRELLOQ_HAS_DESKTOP
#include "desktop/DesktopBackend.h"
#include "desktop/DesktopRun.h"
#endif

namespace {

using brelloq::app::Options;

// Without a seed on the command line, the low 32 bits of the clock's count serve. Two calls would
// then give two seeds, so main calls this once and hands the result to the world, the ads, the
// autoplayer and the recording header.
std::uint32_t SeedFrom(const Options& options) {
  if (options.seed) return *options.seed;
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

engine::WorldOptions WorldOptionsFrom(const Options& options, std::uint32_t seed) {
  engine::WorldOptions world;
  world.dataDir = options.dataDir;
  world.contentDir = options.contentDir;
  world.seed = seed;
  world.fixedDeltaTime = options.fixedDeltaTime;
  return world;
}

engine::TestAdNetwork::Settings AdSettingsFrom(const Options& options, std::uint32_t worldSeed) {
  engine::TestAdNetwork::Settings ads;
  ads.latencySeconds = options.adLatency;
  ads.fill = options.adFill;
  ads.adLengthSeconds = options.adLength;
  // Only the exact word "close" picks the closing viewer; everything else, an empty string
  // included, watches.
  ads.viewer = options.adViewer == "close" ? engine::TestAdNetwork::Viewer::Close : engine::TestAdNetwork::Viewer::Watch;
  // Derived from the world's seed rather than chosen apart, so one number sets both.
  ads.seed = engine::BackendServices::AdNetworkSeed(worldSeed);
  return ads;
}

brelloq::BalanceReportOptions ReportOptionsFrom(const Options& options) {
  brelloq::BalanceReportOptions report;
  report.reportPath = options.reportPath;
  report.firstLevel = options.firstLevel;
  report.lastLevel = options.lastLevel;
  report.attempts = options.attempts;
  report.jobs = options.jobs;
  // An empty name leaves the report's own default list of players in place, as a step of zero or
  // less leaves its default step below.
  if (!options.player.empty()) report.players = {options.player};
  report.shard = options.shard;
  report.shards = options.shards;
  // A report without a seed uses 1, not the clock as a played run does, so repeated reports start
  // from the same seed.
  report.seed = options.seed.value_or(1);
  if (options.fixedDeltaTime > 0) report.fixedDeltaTime = options.fixedDeltaTime;
  report.contentDir = options.contentDir;
  return report;
}

#ifdef BRELLOQ_HAS_DESKTOP
// The recorder is left at null here; main sets it afterwards, since it lives there.
brelloq::app::DesktopRunOptions DesktopRunOptionsFrom(const Options& options, engine::FrameDriver::InputFeed input) {
  brelloq::app::DesktopRunOptions run;
  run.width = options.windowWidth;
  run.height = options.windowHeight;
  run.fullscreen = options.fullscreen;
  run.stats = options.stats;
  run.seconds = options.seconds;
  run.screenshotAt = options.screenshotAt;
  run.screenshotPath = options.screenshotPath;
  run.input = std::move(input);
  return run;
}
#endif

// A private folder (mkdtemp) removed with everything in it when it goes.
class TemporaryFolder {
 public:
  // A TMPDIR that is not an absolute path is passed over: "/var/tmp" gives
  // "/var/tmp/brelloq-replay-" and six characters, while "tmp" or an unset variable gives the same
  // name under "/tmp". mkdtemp fills in those characters in place, so the pattern is the real path
  // afterwards. On failure path_ stays empty, which the caller has to check.
  TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/brelloq-replay-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    // The overload with an error code reports a failed removal instead of throwing it, as an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Returns the code it was given so that callers can write `return Fail(...)`. In main, 2 stands
// for a command line, player name or input script that cannot be used, and 1 for the other
// failures.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "brelloq: %s\n", message.c_str());
  return code;
}

// A run whose trace could not be written has failed, whatever it played.
int EndOfRun(engine::World& world, int code) {
  // Asked after the play is over, so that an error met while tracing counts too; it replaces the
  // code of the run with 1.
  if (!world.trace().error().empty()) return Fail(world.trace().error(), 1);
  return code;
}

}  // namespace

// The order of the local variables matters as much as the order of the steps, because they are
// destroyed in reverse. The temporary folder, the input script, the level table and the backends
// are declared before the world and so outlive it, while the recorder is declared after it and
// goes first.
int main(int argc, char** argv) {
  // --- read the command line ---
  const auto parsed = brelloq::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return Fail(parsed.error, 2);
  Options options = parsed.options;
  if (options.help) {
    std::fputs(brelloq::app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brelloq %s\n", BRELLOQ_VERSION);
    return 0;
  }
  if (options.checkContent) return brelloq::app::CheckContent(engine::ResolveContentDir(options.contentDir));
  // Tested before the report itself, because a merge passes the report path along as well; the
  // other way round, a merge with a report path would play a new report instead.
  if (!options.mergePaths.empty()) return brelloq::MergeBalanceReports(options.mergePaths, options.reportPath);
  if (!options.reportPath.empty()) return brelloq::RunBalanceReport(ReportOptionsFrom(options));

  // A replay takes its run from the recording, in a data folder of its own unless one is given.
  engine::Recording replay;
  std::unique_ptr<TemporaryFolder> replayData;
  if (!options.replayPath.empty()) {
    auto loaded = brelloq::app::LoadReplay(options.replayPath, options);
    if (!loaded.error.empty()) return Fail(loaded.error, 1);
    replay = std::move(loaded.recording);
    // A caveat is only a warning: it goes to the error output and the replay carries on.
    if (const std::string caveat = brelloq::app::ReplayCaveat(options.replayPath, replay.header); !caveat.empty()) {
      std::fprintf(stderr, "brelloq: %s\n", caveat.c_str());
    }
    if (options.dataDir.empty()) {
      replayData = std::make_unique<TemporaryFolder>();
      // The constructor cannot return an error, so an empty path is the sign that no folder was
      // made.
      if (replayData->path().empty()) return Fail("cannot make a temporary data folder for the replay", 1);
      options.dataDir = replayData->path();
    }
    // Has to come before the world is built, as the world is given this folder as its data folder.
    if (const std::string error = brelloq::app::PrepareReplayDataFolder(options.dataDir, replay.header); !error.empty()) {
      return Fail(error, 1);
    }
  }
  // No name means "perfect". An unknown name gives null, which ends the run only when autoplay is
  // asked for.
  const brelloq::PlayerProfile* player = brelloq::FindPlayerProfile(options.player.empty() ? "perfect" : options.player);
  if (options.autoplay && !player) return Fail("no player profile named \"" + options.player + "\"", 2);

  std::unique_ptr<brelloq::app::InputScriptPlayer> script;
  if (!options.scriptPath.empty()) {
    auto loaded = brelloq::app::LoadInputScript(options.scriptPath);
    if (!loaded.error.empty()) return Fail(loaded.error, 2);
    script = std::make_unique<brelloq::app::InputScriptPlayer>(std::move(loaded.steps));
  }
  engine::FrameDriver::InputFeed scriptInput;
  // The feed holds a bare pointer to the script player, which `script` owns until main returns.
  // Without a script the feed stays empty.
  if (script) scriptInput = std::bind_front(&brelloq::app::InputScriptPlayer::BeforeFrame, script.get());

  const std::string contentDir = engine::ResolveContentDir(options.contentDir);
  const auto levels = brelloq::LevelTableLoader::LoadFile(engine::Files::Combine(contentDir, "levels.json"));
  if (!levels.Ok()) return Fail(levels.error, 1);

  // --- initialise ---
  // The backends outlive the world: the world's objects give their voices back to their devices.
  std::unique_ptr<engine::HeadlessBackend> headless;
#ifdef BRELLOQ_HAS_DESKTOP
  std::unique_ptr<engine::DesktopBackend> desktop;
#endif
  // A replay has a data folder by now, given or temporary, so it gets past this check even where
  // no default folder can be found.
  if (options.dataDir.empty() && engine::Files::DefaultDataDir().empty()) {
    return Fail("no data folder: neither XDG_DATA_HOME nor HOME is an absolute path; give one with --data-dir", 1);
  }
  const std::uint32_t seed = SeedFrom(options);
  engine::World world(WorldOptionsFrom(options, seed));
  if (!options.tracePath.empty() && !world.trace().Open(options.tracePath)) {
    return Fail("cannot write the trace file " + options.tracePath, 1);
  }
  // The warnings wait until here because the log belongs to the world.
  for (const std::string& warning : levels.warnings) world.log().Line(warning);
  const auto ads = AdSettingsFrom(options, seed);
  // The scenes get a pointer to the level table, not a table of their own, so `levels` has to stay
  // alive as long as they can be built.
  brelloq::RegisterScenes(world, {options.level, &levels.levels});
  // The person's own numbers follow the run's seed, so a seeded run replays the same play.
  if (options.autoplay) brelloq::InstallAutoplayer(world, *player, seed);
  // Only defined here; each way of running calls it once its backend exists.
  const auto openScene = [&] { world.LoadSceneNow(options.startScene); };

  // --- run ---
  if (!options.replayPath.empty()) {
    // A replay is played without a window, even in a build that has one. The recorded size is set
    // before the backend and the scene are made, so both start from the screen of the recorded
    // run.
    world.screen().width = replay.header.screen.x;
    world.screen().height = replay.header.screen.y;
    headless = std::make_unique<engine::HeadlessBackend>(world, ads);
    openScene();
    brelloq::app::RunReplay(world, headless->services(), replay);
    return EndOfRun(world, 0);
  }
  if (options.headless) {
    headless = std::make_unique<engine::HeadlessBackend>(world, ads);
    openScene();
    brelloq::app::RunHeadless(world, headless->services(), {options.seconds, scriptInput});
    return EndOfRun(world, 0);
  }
#ifdef BRELLOQ_HAS_DESKTOP
  // Every desktop game records itself from its first scene on, with the window as it opened.
  engine::Recorder recorder;
  // Runs inside RunDesktop once the window is open, which is why the header can read the window's
  // size. Recording starts before the scene is loaded, so the first scene is part of it. If the
  // file cannot be created, the reason is logged and the game opens all the same.
  const auto recordAndOpenScene = [&] {
    engine::RecordingHeader header{BRELLOQ_VERSION, seed, {world.screen().width, world.screen().height},
                                   world.prefs().Document(), brelloq::app::RecordedRunOptions(options, ads)};
    auto created = engine::RecordingFile::Create(world);
    if (created.file) {
      // Read before the file is moved into the recorder, after which `created.file` is empty.
      const std::string where = created.file->Place();
      recorder.Start(world, std::move(created.file), header, [&] { return desktop->services().adNetwork().ViewerCloses(); });
      brelloq::app::SayWhereTheRecordingIsOnCrash(where);
    } else {
      world.log().Line(created.error);
    }
    openScene();
  };
  // Made before RunDesktop is called, since the recorder's callback reaches the ad network through
  // this pointer.
  desktop = std::make_unique<engine::DesktopBackend>(world, ads);
  auto run = DesktopRunOptionsFrom(options, scriptInput);
  run.recorder = &recorder;
  // RunDesktop is an argument, so it has finished before EndOfRun looks at the trace.
  return EndOfRun(world, brelloq::app::RunDesktop(world, *desktop, run, recordAndOpenScene));
#else
  return Fail("this build has no window; run it with --headless", 1);
#endif
}
