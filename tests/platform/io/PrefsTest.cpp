#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

class PrefsTest : public WorldTest {};

TEST_F(PrefsTest, ValuesPersistAcrossARestart) {
  world->prefs().SetInt("VORNAK_SAVED_LEVEL", 12);
  world->prefs().SetString("name", "ring");
  world = std::make_unique<World>(Options());
  EXPECT_TRUE(world->prefs().HasKey("VORNAK_SAVED_LEVEL"));
  EXPECT_EQ(world->prefs().GetInt("VORNAK_SAVED_LEVEL", 1), 12);
  EXPECT_EQ(world->prefs().GetString("name"), "ring");
  EXPECT_EQ(world->prefs().GetInt("missing", 5), 5);
  EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.json.tmp")));
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const char* damage : {"{\"SOUND_KEY\": 1, ", "[1, 2]", "{\"SOUND_KEY\": 1.5}", "\x01\x02garbage"}) {
    world.reset();
    std::filesystem::remove(dir.File("prefs.json.damaged"));
    std::ofstream(dir.File("prefs.json")) << damage;
    std::ofstream(dir.File("screenshot.png")) << "kept";
    world = std::make_unique<World>(Options());
    EXPECT_FALSE(world->prefs().HasKey("SOUND_KEY")) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("prefs.json.damaged"))) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("screenshot.png"))) << damage;
    world->prefs().SetInt("SOUND_KEY", 0);
    world = std::make_unique<World>(Options());
    EXPECT_EQ(world->prefs().GetInt("SOUND_KEY", 1), 0) << damage;
  }
}

TEST_F(PrefsTest, WritesOutsideTheDataFolderAreRefused) {
  EXPECT_FALSE(world->files().WriteAllText(dir.File("../escape.txt"), "x").empty());
  EXPECT_TRUE(world->files().WriteAllText(dir.File("inside.txt"), "x").empty());
}

}  // namespace
}  // namespace engine::testing
