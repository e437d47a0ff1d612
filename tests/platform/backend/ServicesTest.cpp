/*
 * Covers three services: events, random numbers and the saved preferences. The event and random
 * tests need no world. The preference tests build a second World on the same options, which stands
 * for a restart, and look at the files in the data folder directly.
 */
#include <fstream>
#include <set>
#include <vector>

#include <gmock/gmock.h>

#include "platform/core/Event.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Listener {
 public:
  explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnNumber(int n) { log_.push_back(name_ + std::to_string(n)); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndRemoveTakesTheSameHandler) {
  Event<int> event;
  EXPECT_EQ(event.HandlerCount(), 1u);  // the do-nothing handler
  event.Invoke(0);
  std::vector<std::string> log;
  Listener a(log, "a"), b(log, "b");
  event.Add(&a, &Listener::OnNumber);
  event.Add(&b, &Listener::OnNumber);
  event.Invoke(1);
  // Removal goes by object and method together, so b's subscription to the same method stays.
  event.Remove(&a, &Listener::OnNumber);
  event.Invoke(2);
  EXPECT_THAT(log, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(RandomTest, RangesReachTheirEndsAndNeverPassThem) {
  Random random(7);
  std::set<int> ints;
  float low = 1, high = 0;
  for (int i = 0; i < 200000; ++i) {
    ints.insert(random.Range(3, 6));
    const float v = random.Value();
    low = std::min(low, v);
    high = std::max(high, v);
    const float f = random.Range(30.0f, 45.0f);
    ASSERT_GE(f, 30.0f);
    ASSERT_LE(f, 45.0f);
  }
  // The upper end of an integer range is left out: Range(3, 6) draws 3, 4 and 5.
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(random.Range(4, 4), 4);
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
  // With 200000 even draws, about 20 fall within 1e-4 of each end.
  EXPECT_LT(low, 1e-4f);
  EXPECT_GT(high, 1 - 1e-4f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

class PrefsTest : public WorldTest {};

TEST_F(PrefsTest, ValuesPersistAcrossARestart) {
  world->prefs().SetInt("VORNAK_SAVED_LEVEL", 12);
  world->prefs().SetString("name", "ring");
  // The new world is built before the assignment destroys the old one, so saving only on the way
  // out could come too late.
  world = std::make_unique<World>(Options());
  EXPECT_TRUE(world->prefs().HasKey("VORNAK_SAVED_LEVEL"));
  EXPECT_EQ(world->prefs().GetInt("VORNAK_SAVED_LEVEL", 1), 12);
  EXPECT_EQ(world->prefs().GetString("name"), "ring");
  EXPECT_EQ(world->prefs().GetInt("missing", 5), 5);
  EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.json.tmp")));
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // In turn: JSON cut short, an array where an object belongs, a number that is not an integer,
  // and bytes that are not JSON.
  for (const char* damage : {"{\"SOUND_KEY\": 1, ", "[1, 2]", "{\"SOUND_KEY\": 1.5}", "\x01\x02garbage"}) {
    world.reset();
    // Clears what the round before set aside, so the check below speaks for this round's damage.
    std::filesystem::remove(dir.File("prefs.json.damaged"));
    std::ofstream(dir.File("prefs.json")) << damage;
    std::ofstream(dir.File("screenshot.png")) << "kept";
    world = std::make_unique<World>(Options());
    EXPECT_FALSE(world->prefs().HasKey("SOUND_KEY")) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("prefs.json.damaged"))) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("screenshot.png"))) << damage;
    world->prefs().SetInt("SOUND_KEY", 0);
    world = std::make_unique<World>(Options());
    // The default of 1 differs from the stored 0, so a 0 here must have come from the file.
    EXPECT_EQ(world->prefs().GetInt("SOUND_KEY", 1), 0) << damage;
  }
}

TEST_F(PrefsTest, WritesOutsideTheDataFolderAreRefused) {
  // WriteAllText returns an error text, which is empty when the write succeeded.
  EXPECT_FALSE(world->files().WriteAllText(dir.File("../escape.txt"), "x").empty());
  EXPECT_TRUE(world->files().WriteAllText(dir.File("inside.txt"), "x").empty());
}

}  // namespace
}  // namespace engine::testing
