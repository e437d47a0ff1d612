#include "content/HoldHint.h"

#include <gtest/gtest.h>

#include "../gameplay/GameplayFixture.h"
#include "platform/ui/Text.h"
#include "support/TraceLines.h"

namespace brelloq::testing {
namespace {

class HoldHintTest : public GameplayTest {
 protected:
  void Start(int level) {
    ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
    Build({AllLevels({Group(6)})}, level);
    Frames(2);
  }
  const engine::GameObject& Hint() const { return *world->FindObjectsOfType<HoldHint>().front()->hint; }
};

// On the first levels the hint shows while the screen is not held, until a few rings are broken;
// its words never reach the trace, which pins the game's texts.
TEST_F(HoldHintTest, ShowsOnTheFirstLevelsUntilAFewRingsAreBrokenAndIsNeverTraced) {
  Start(1);
  ASSERT_TRUE(Hint().activeSelf());
  const auto* words = Hint().GetComponentInChildren<engine::Text>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text(), "HOLD TO SMASH");
  Hold();
  Frames(1);
  EXPECT_FALSE(Hint().activeSelf()) << "the player is doing it";
  Release();
  Frames(1);
  EXPECT_TRUE(Hint().activeSelf());
  for (int i = 0; i < 3; ++i) manager().UpdateCurrentBrokenStack();
  Frames(1);
  EXPECT_FALSE(Hint().activeSelf());
  for (const auto& event : engine::testing::ReadTrace(dir.File("trace.jsonl"), "text")) {
    EXPECT_EQ(event.dump().find("HOLD"), std::string::npos) << event.dump();
  }
}

TEST_F(HoldHintTest, LaterLevelsNeverShowIt) {
  Start(4);
  EXPECT_FALSE(Hint().activeSelf());
}

}  // namespace
}  // namespace brelloq::testing
