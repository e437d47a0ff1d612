#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/LevelTableLoader.h"
#include "content/Scenes.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "support/CoreFixture.h"

namespace brelloq::testing {

// The whole game on the headless backend, driven frame by frame the way the brelloq command
// drives it, with a trace written to the test's folder.
class GameRun {
 public:
  static constexpr float kStep = 1.0f / 60;

  GameRun(const engine::testing::TempDir& dir, const engine::TestAdNetwork::Settings& ads, int testingLevel = 0);
  ~GameRun();

  engine::World& world() { return *world_; }
  engine::HeadlessBackend& backend() { return *backend_; }
  const std::string& tracePath() const { return tracePath_; }

  void Start(const std::string& scene);
  void Frame();
  // Runs frames until `done` holds or `seconds` of game time have passed; true if it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  void RunFor(double seconds);
  // Presses and releases the pointer over the active button running `handler`; false when none.
  bool Click(const std::string& handler);
  void Hold();
  void Release();

  // Every line of the trace so far.
  std::string Trace() const;

 private:
  std::unique_ptr<engine::HeadlessBackend> backend_;  // outlives the world
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FrameDriver> driver_;
  LevelTableLoadResult levels_;
  std::string tracePath_;
};

}  // namespace brelloq::testing
