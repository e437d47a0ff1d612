#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/tower/CenterPillarController.h"
#include "platform/core/Random.h"
#include "support/CoreFixture.h"

namespace brelloq::testing {
namespace {

// A pillar alone in a world with 0.1 s frames.
class CenterPillarTest : public engine::testing::WorldTest {
 protected:
  CenterPillarController& pillar = world->CreateGameObject("Pillar").AddComponent<CenterPillarController>();

  static CenterPillarData Limits(float minTime, float maxTime, float speed) {
    CenterPillarData data;
    data.SetMinRotatingTime(minTime);
    data.SetMaxRotatingTime(maxTime);
    data.SetMinRotatingSpeed(speed);
    data.SetMaxRotatingSpeed(speed);
    return data;
  }

  float Yaw() const { return pillar.transform().eulerAngles().y; }

  // The turn of each of the next `count` frames, degrees.
  std::vector<float> Turns(int count) {
    std::vector<float> turns;
    for (int i = 0; i < count; ++i) {
      const float before = Yaw();
      Frames(1);
      turns.push_back(std::round(std::remainder(Yaw() - before, 360.0f) * 1000) / 1000);
    }
    return turns;
  }

  // The sign of the first run, from the same seed the world's random source starts with.
  float FirstDirection() const {
    engine::Random random(Options().seed);
    return random.Value() > 0.5f ? 1.0f : -1.0f;
  }
};

TEST_F(CenterPillarTest, RunTurnsOnEveryFrameUntilItsTimeIsUsedThenReverses) {
  Frames(1);  // OnSetup's first step then runs with this frame's 0.1 s
  pillar.OnSetup(Limits(0.25f, 0.25f, 10));
  EXPECT_EQ(Yaw(), 0) << "the first turn waits for the next frame";
  const float s = FirstDirection();
  // Time left after each frame's decrement: 0.15, 0.05, -0.05: three frames of 1 degree each.
  EXPECT_EQ(Turns(9), (std::vector<float>{s, s, s, -s, -s, -s, s, s, s}));
}

TEST_F(CenterPillarTest, RunsOfNoLengthAreSkippedWithinTheFrame) {
  Frames(1);
  const CenterPillarData limits = Limits(-1, 1, 10);
  pillar.OnSetup(limits);
  // Replays the draws: a drawn run flips the direction even when it is skipped.
  engine::Random random(Options().seed);
  int turn = random.Value() > 0.5f ? -1 : 1;
  std::vector<float> expected;
  float left = 0;
  while (expected.size() < 80) {
    turn = -turn;
    left = random.Range(limits.MinRotatingTime(), limits.MaxRotatingTime());
    random.Range(limits.MinRotatingSpeed(), limits.MaxRotatingSpeed());
    for (; left > 0; left -= kStep) expected.push_back(turn < 0 ? -1.0f : 1.0f);
  }
  expected.resize(80);
  EXPECT_EQ(Turns(80), expected);
}

}  // namespace
}  // namespace brelloq::testing
