/*
 * Checks what the first frame of a level makes of its level table: which record applies, the order
 * and size of its ring groups, where the rings and pillar end up, and which level is played. Tests
 * set the seed, preferences, trace or pillar position first, because the level start reads them in
 * that frame. Results are then read from the manager, the ring pool, the placed rings and the
 * trace. Cases that vary the input get a fresh world each, so nothing placed by one case is
 * counted in the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameplayFixture.h"
#include "gameplay/level/PreferencesKey.h"
#include "platform/render/Material.h"
#include "support/TraceLines.h"

namespace brelloq::testing {
namespace {

class LevelStartTest : public GameplayTest {
 protected:
  // Builds the level on a world with this seed and runs its first frame.
  void StartWithSeed(std::uint32_t seed, std::vector<LevelConfig> table) {
    // The seed is fixed when a world is created, so each seed needs a new world, made before
    // Build.
    UseStep(kStep, seed);
    Build(std::move(table));
    Frames(1);
  }
};

TEST_F(LevelStartTest, ShuffleGivesEveryOrderOfTheGroupsEachExactlyOnce) {
  // Slice counts name the groups, so a lost or doubled group would give a string outside the six
  // expected. Three groups have 3! = 6 orders, and the 60 seeds together must produce all of them.
  std::set<std::string> orders;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    StartWithSeed(seed, {AllLevels({Group(1, StackType::STACK_6_PARTS), Group(1, StackType::STACK_8_PARTS),
                                    Group(1, StackType::STACK_10_PARTS)})});
    std::string order;
    for (const StackData& data : manager().ListStackData()) order += std::to_string(SliceCount(data.StackType())) + " ";
    ASSERT_EQ(manager().ListStackData().size(), 3u);
    orders.insert(order);
  }
  EXPECT_EQ(orders, (std::set<std::string>{"6 8 10 ", "6 10 8 ", "8 6 10 ", "8 10 6 ", "10 6 8 ", "10 8 6 "}));
}

TEST_F(LevelStartTest, RingCountsStayInTheirRangeAndSumToTotalStack) {
  struct Case {
    int min, max;
    std::set<int> counts;  // every count the draws must give, and nothing else
  };
  // The upper bound is exclusive unless both bounds are equal: 3..6 draws 3, 4 or 5, 0..1 draws
  // only 0, and 20..20 gives 20.
  for (const Case& c : {Case{20, 20, {20}}, Case{3, 6, {3, 4, 5}}, Case{0, 1, {0}}}) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      StackConfig group = Group(0);
      group.minStackNumber = c.min;
      group.maxStackNumber = c.max;
      // The shuffle may put either group first, so the fixed one has another slice count, and the
      // drawn one is found by its type. A draw of 4 must give a total of 4 + 2 = 6.
      StackConfig fixed = Group(2, StackType::STACK_12_PARTS);
      StartWithSeed(seed, {AllLevels({group, fixed})});
      ASSERT_EQ(manager().ListStackData().size(), 2u) << "a group of 0 rings is still listed";
      int sum = 0;
      for (const StackData& data : manager().ListStackData()) {
        sum += data.StackNumber();
        if (data.StackType() == StackType::STACK_8_PARTS) seen.insert(data.StackNumber());
      }
      EXPECT_EQ(manager().TotalStack(), sum);
      EXPECT_EQ(static_cast<int>(Rings().size()), sum);
    }
    // Comparing whole sets also fails when a permitted count never turns up in the 30 seeds.
    EXPECT_EQ(seen, c.counts) << c.min << ".." << c.max;
  }
}

TEST_F(LevelStartTest, StackDataSharesTheGroupsDeadlyList) {
  Build({AllLevels({Group(2, StackType::STACK_8_PARTS, {1, 4})})});
  Frames(1);
  const StackConfig& group = (*manager().listLevelConfig)[0].listStackConfig[0];
  // Comparing addresses, not contents, proves that the stack data refers to the list in the table.
  // The table must therefore outlive the level's data; the fixture keeps it as a member.
  EXPECT_EQ(&manager().ListStackData()[0].ListIndexOfDeadlyPart(), &group.listIndexOfDeadlyPart);
  EXPECT_EQ(manager().ListStackData()[0].RotationChangeAmount(), 2.0f);
}

TEST_F(LevelStartTest, FirstRecordHoldingTheLevelApplies) {
  struct Range {
    int min, max;
  };
  struct Case {
    int level;
    std::vector<Range> ranges;
    int expected;  // index of the record that applies
  };
  // The lower bound is inclusive and the upper exclusive, so level 10 skips 0..10 and takes
  // 10..20. Level 5 fits both of its records and takes the earlier one.
  const std::vector<Case> cases = {
      {10, {{0, 10}, {10, 20}}, 1},
      {5, {{0, 10}, {5, 6}}, 0},
      {9, {{0, 10}, {5, 20}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<LevelConfig> table;
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      LevelConfig config = AllLevels({Group(1)});
      config.minLevel = c.ranges[i].min;
      config.maxLevel = c.ranges[i].max;
      // The ball's colour reveals which record was applied: 0.1 red for the first, 0.2 for the
      // second.
      config.playerColor = engine::Color(0.1f * static_cast<float>(i + 1), 0, 0, 1);
      table.push_back(config);
    }
    UseStep(kStep);
    Build(table, c.level);
    Frames(1);
    EXPECT_EQ(ball().playerMaterial->color(), table[static_cast<std::size_t>(c.expected)].playerColor)
        << "level " << c.level;
  }
}

TEST_F(LevelStartTest, RingsStackDownwardsAndEachGroupRestartsItsYaw) {
  StackConfig a = Group(3, StackType::STACK_6_PARTS);
  a.firstStackAngle = 0;
  a.rotationChangeAmount = 2;
  StackConfig b = Group(2, StackType::STACK_10_PARTS);
  b.firstStackAngle = 100;
  b.rotationChangeAmount = -5;
  Build({AllLevels({a, b})});
  Frames(1);  // the pillar first turns on the next frame

  // The groups are shuffled, so the expected yaws follow the manager's list rather than the order
  // a, b. The index restarts in each group: a start of 100 with a change of -5 gives 100, then 95.
  std::vector<float> expectedYaws;
  for (const StackData& data : manager().ListStackData()) {
    for (int i = 0; i < data.StackNumber(); ++i) {
      expectedYaws.push_back(data.StackAngle() + data.RotationChangeAmount() * i);
    }
  }
  const auto rings = Rings();
  ASSERT_EQ(rings.size(), 5u);
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const glm::vec3 position = rings[i]->transform().position();
    EXPECT_NEAR(position.y, -1.0f - 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(position.x, 0, 1e-4f);
    EXPECT_NEAR(position.z, 4, 1e-4f);
    // Yaws are compared modulo a full turn, since 355 and -5 are the same heading.
    EXPECT_NEAR(std::remainder(rings[i]->transform().eulerAngles().y - expectedYaws[i], 360.0f), 0, 1e-3f) << i;
  }
}

TEST_F(LevelStartTest, PillarHeightAndBottomPillarFollowTheRingCount) {
  struct Case {
    std::vector<int> groups;
    float height;
  };
  // The worked example: 20 + 10 rings, 2 apart, 0.5 high, pillar at y 0. An empty group adds
  // nothing: its -1.5 and its share of the gaps cancel.
  for (const Case& c : {Case{{20, 10}, 64}, Case{{20, 10, 0}, 64}, Case{{1}, 6}}) {
    std::vector<StackConfig> groups;
    for (const int rings : c.groups) groups.push_back(Group(rings));
    UseStep(kStep);
    Build({AllLevels(groups)});
    // Moved before the first frame, because the level start works out the height from where the
    // pillar stands.
    manager().centerPillarControl->transform().SetPosition(glm::vec3(0, 0, 4));
    Frames(1);
    EXPECT_FLOAT_EQ(pool().ListStackControl().front()->GetYSize(), 0.5f);
    EXPECT_EQ(manager().centerPillarControl->transform().localScale(), glm::vec3(1, c.height, 1));
    // For a height of 64 the bottom pillar sits at 5.5 - 64 = -58.5.
    EXPECT_FLOAT_EQ(manager().BottomPillarTrans()->localPosition().y, 5.5f - c.height);
  }
}

// The pool's first entry is a six-slice ring even when the level asks for eight slices. A
// six-slice level takes that ring as its top one, so two rings need a pool of two, not three.
TEST_F(LevelStartTest, MeasuredSixSliceRingStaysFreeAndIsHandedOutFirst) {
  Build({AllLevels({Group(2)})});
  Frames(1);
  StackController* measured = pool().ListStackControl().front();
  EXPECT_EQ(measured->StackType(), StackType::STACK_6_PARTS);
  EXPECT_FALSE(measured->gameObject().activeInHierarchy());

  UseStep(kStep);
  Build({AllLevels({Group(2, StackType::STACK_6_PARTS)})});
  Frames(1);
  EXPECT_EQ(Rings().front(), pool().ListStackControl().front());
  EXPECT_EQ(pool().ListStackControl().size(), 2u);
}

TEST_F(LevelStartTest, SavedLevelIsReadRepairedOrStartedAtOne) {
  struct Case {
    std::optional<int> saved;
    int played;
    bool logged;  // the damaged value is reported
  };
  for (const Case& c : {Case{std::nullopt, 1, false}, Case{42, 42, false}, Case{499, 499, false}, Case{0, 1, true},
                        Case{500, 1, true}, Case{-3, 1, true}}) {
    UseStep(kStep);
    ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
    // With no saved value the key stays unset, which must start level 1 without a report, unlike a
    // stored 0.
    if (c.saved) world->prefs().SetInt(PreferencesKey::SAVED_LEVEL_PPK, *c.saved);
    Build({AllLevels({Group(1)})});
    Frames(1);
    EXPECT_EQ(manager().CurrentLevel(), c.played);
    // The level played is also written back, so a damaged value is replaced at the level start.
    EXPECT_EQ(world->prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK), c.played);
    bool logged = false;
    // Any line may match, since other messages can share the log. For the unset case this looks
    // for the report about level 0, which must be absent.
    for (const auto& event : engine::testing::ReadTrace(dir.File("trace.jsonl"), "log")) {
      logged = logged || event["line"] == "saved level " + std::to_string(c.saved.value_or(0)) +
                                              " is outside 1..499; playing level 1";
    }
    EXPECT_EQ(logged, c.logged) << c.saved.value_or(-999);
  }
}

TEST_F(LevelStartTest, TraceShowsTheLevelThenPlay) {
  ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
  Build({AllLevels({Group(3, StackType::STACK_10_PARTS, {2})})}, 7);
  Frames(1);
  std::vector<std::string> names;
  // Other events are filtered out, so only the relative order of these three kinds is checked.
  for (const auto& event : engine::testing::ReadTrace(dir.File("trace.jsonl"))) {
    const std::string ev = event["ev"];
    if (ev == "level") names.push_back(ev);
    if (ev == "state" || ev == "player") names.push_back(ev + ":" + event["value"].get<std::string>());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"level", "state:Ingame_Playing", "player:Player_Living"}));
  const auto level = engine::testing::ReadTrace(dir.File("trace.jsonl"), "level").at(0);
  EXPECT_EQ(level["level"], 7);
  EXPECT_EQ(level["rings"], 3);
  EXPECT_EQ(level["groups"], nlohmann::json::parse(
                                 R"([{"stackType": "STACK_10_PARTS", "stackNumber": 3, "stackAngle": 0.0,
                                      "rotationChangeAmount": 2.0, "deadly": [2]}])"));
}

}  // namespace
}  // namespace brelloq::testing
