/*
 * Runs the game without a window for the integration tests: the constructor wires world, trace, ad
 * network, frame driver and levels, Start loads a scene, and the other calls advance frames or
 * feed the pointer. Tests judge the outcome from the trace file, which is read back from disk.
 */
#include "GameRun.h"

#include <fstream>
#include <sstream>

#include "platform/ui/EventSystem.h"

namespace brelloq::testing {

GameRun::GameRun(const engine::testing::TempDir& dir, const engine::TestAdNetwork::Settings& ads, int testingLevel)
    : tracePath_(dir.File("trace.jsonl")) {
  engine::WorldOptions options;
  options.dataDir = dir.str();
  options.seed = 5;
  options.fixedDeltaTime = kStep;
  options.quietLog = true;
  world_ = std::make_unique<engine::World>(options);
  world_->trace().Open(tracePath_);
  backend_ = std::make_unique<engine::HeadlessBackend>(*world_, ads);
  driver_ = std::make_unique<engine::FrameDriver>(*world_, backend_->services());
  levels_ = LevelTableLoader::LoadFile(engine::Files::Combine(world_->contentDir(), "levels.json"));
  EXPECT_TRUE(levels_.Ok()) << levels_.error;
  // The scenes get a pointer to the level table, so levels_ has to stay alive as long as the
  // world.
  RegisterScenes(*world_, {testingLevel, &levels_.levels});
}

// Destroys the world while levels_ still exists. By member order alone, levels_ would go first.
GameRun::~GameRun() { world_.reset(); }

void GameRun::Start(const std::string& scene) { world_->LoadSceneNow(scene); }

// As the command does: a full-screen ad pauses the game while real time runs on.
void GameRun::Frame() { driver_->Advance(); }

bool GameRun::RunUntil(const std::function<bool()>& done, double seconds) {
  const double end = driver_->runningSeconds() + seconds;
  while (driver_->runningSeconds() < end) {
    if (done()) return true;
    Frame();
  }
  // Asks once more, so that a condition met by the very last frame still counts.
  return done();
}

void GameRun::RunFor(double seconds) {
  RunUntil([] { return false; }, seconds);
}

bool GameRun::Click(const std::string& handler) {
  const auto centre = world_->System<engine::EventSystem>().FindButton(handler);
  if (!centre) return false;
  world_->input().Press(*centre);
  // Press and release each get a frame of their own, so a click costs two frames of game time.
  Frame();
  world_->input().Release(*centre);
  Frame();
  return true;
}

void GameRun::Hold() { world_->input().Press({540, 1400}); }
void GameRun::Release() { world_->input().Release({540, 1400}); }

std::string GameRun::Trace() const {
  std::ifstream in(tracePath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace brelloq::testing
