#include <memory>

#include <gtest/gtest.h>

#include "platform/ads/MobileAds.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

using Turn = FrameDriver::Turn;

// The driver on a headless backend with a clock the test moves by hand.
class FrameDriverTest : public WorldTest {
 protected:
  // A world whose frames last what the clock says, as on a desktop or in a browser.
  void UseRealTime() {
    WorldOptions options = Options();
    options.fixedDeltaTime = 0;
    world = std::make_unique<World>(options);
  }

  FrameDriver& Driver() {
    if (!driver) {
      backend = std::make_unique<HeadlessBackend>(*world, TestAdNetwork::Settings{});
      world->SetRenderHook([this](World&) { ++draws; });
      driver = std::make_unique<FrameDriver>(*world, backend->services(), [this] { return now; });
      driver->SetInputFeed([this](World&) { ++fed; });
    }
    return *driver;
  }

  void TearDown() override {
    driver.reset();
    WorldTest::TearDown();
  }

  double now = 100;  // seconds on the test's clock; its rounding is why times compare to 1e-9
  int draws = 0;
  int fed = 0;
  std::unique_ptr<HeadlessBackend> backend;  // outlives the world
  std::unique_ptr<FrameDriver> driver;
};

TEST_F(FrameDriverTest, FramesLastWhatTheClockSaysAndAPauseLeavesItsTimeOut) {
  UseRealTime();
  FrameDriver& driver = Driver();
  constexpr double kTick = 1.0 / 60;

  ASSERT_EQ(driver.Advance(), Turn::Ran);  // the first frame lasts one tick
  EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, kTick);
  now += 0.025;
  ASSERT_EQ(driver.Advance(), Turn::Ran);
  EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, 0.025f);

  driver.SetPaused(true);
  now += 5;
  EXPECT_EQ(driver.Advance(), Turn::Paused);
  EXPECT_EQ(world->time().frameCount, 2);
  driver.SetPaused(false);
  now += 0.5;
  ASSERT_EQ(driver.Advance(), Turn::Ran);  // the first frame back lasts one tick too
  EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, kTick);
  EXPECT_NEAR(driver.runningSeconds(), kTick + 0.025 + kTick, 1e-9);
  EXPECT_EQ(fed, 3);
  EXPECT_EQ(draws, 3);
}

TEST_F(FrameDriverTest, NextFrameFallsDueAtTheScenesFrameRateAndStartsOverWhenBehind) {
  const struct {
    int targetFrameRate;
    double period;
  } cases[] = {{-1, 1.0 / 60}, {0, 1.0 / 60}, {30, 1.0 / 30}, {120, 1.0 / 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targetFrameRate);
    driver.reset();
    backend.reset();
    UseRealTime();
    world->time().targetFrameRate = c.targetFrameRate;
    FrameDriver& driver = Driver();
    EXPECT_DOUBLE_EQ(driver.FramePeriod(), c.period);
    EXPECT_EQ(driver.SecondsUntilNextFrame(), 0);  // the first frame is due at once

    driver.Advance();
    EXPECT_NEAR(driver.SecondsUntilNextFrame(), c.period, 1e-9);
    now += c.period / 4;
    EXPECT_NEAR(driver.SecondsUntilNextFrame(), c.period * 3 / 4, 1e-9);
    // A frame that runs late moves the next deadline on by a period, not from the late start.
    now += c.period;
    driver.Advance();
    EXPECT_NEAR(driver.SecondsUntilNextFrame(), c.period * 3 / 4, 1e-9);

    now += 10 * c.period;  // a stall: no rush of frames to catch up
    EXPECT_EQ(driver.SecondsUntilNextFrame(), 0);
    driver.Advance();
    EXPECT_NEAR(driver.SecondsUntilNextFrame(), c.period, 1e-9);
  }
}

// In fixed-step mode the backend's clock is the sum of the steps, whatever the wall clock does,
// so a full-screen ad ends at the same frame in every run.
TEST_F(FrameDriverTest, AFullScreenAdHoldsTheGameStillAndOnlyRedrawsIt) {
  FrameDriver& driver = Driver();
  std::unique_ptr<InterstitialAd> ad = backend->services().platform().ads->CreateInterstitialAd("unit");
  ad->LoadAd(AdRequest{});
  for (int i = 0; i < 10; ++i) ASSERT_EQ(driver.Advance(), Turn::Ran);  // the network's 1 s latency
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();

  const std::int64_t framesBefore = world->time().frameCount;
  int redraws = 0;
  while (driver.Advance() == Turn::Redrew) ++redraws;
  EXPECT_EQ(redraws, 49);  // shown at 1 s for 5 s: the turns at 1.1 s to 5.9 s
  EXPECT_EQ(world->time().frameCount, framesBefore + 1);
  EXPECT_EQ(fed, 11);
  EXPECT_EQ(draws, 11 + redraws);
  EXPECT_NEAR(driver.runningSeconds(), (11 + redraws) * kStep, 1e-6);
}

}  // namespace
}  // namespace engine::testing
