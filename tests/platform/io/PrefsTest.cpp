/*
 * Exercises saved preferences at two levels: through a whole world that is torn down and rebuilt
 * on the same folder, and through a store opened directly on prefs.json. Tests plant a file, open
 * the store, write a value and open again, so what they check has gone through the disk. Log lines
 * are read back from a trace file in that same folder, which lets a test check the message given
 * for a file that was refused.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Trace.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine::testing {
namespace {

class PrefsTest : public WorldTest {};

TEST_F(PrefsTest, ValuesPersistAcrossARestart) {
  world->prefs().SetInt("VORNAK_SAVED_LEVEL", 12);
  world->prefs().SetString("name", "ring");
  // The new world is built before the assignment destroys the old one, so for a moment both exist
  // on the same data folder.
  world = std::make_unique<World>(Options());
  EXPECT_TRUE(world->prefs().HasKey("VORNAK_SAVED_LEVEL"));
  EXPECT_EQ(world->prefs().GetInt("VORNAK_SAVED_LEVEL", 1), 12);
  EXPECT_EQ(world->prefs().GetString("name"), "ring");
  EXPECT_EQ(world->prefs().GetInt("missing", 5), 5);
  EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.json.tmp")));
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // An object cut short, an array instead of an object, a number that is not whole, and bytes that
  // are no JSON: one bad value is enough to set the whole document aside.
  for (const char* damage : {"{\"SOUND_KEY\": 1, ", "[1, 2]", "{\"SOUND_KEY\": 1.5}", "\x01\x02garbage"}) {
    // The old world goes first, so nothing of it is alive while the damaged file is put in place.
    world.reset();
    // Clears the last round's copy, so that the existence check below speaks for this round's
    // damage.
    std::filesystem::remove(dir.File("prefs.json.damaged"));
    std::ofstream(dir.File("prefs.json")) << damage;
    std::ofstream(dir.File("screenshot.png")) << "kept";
    world = std::make_unique<World>(Options());
    EXPECT_FALSE(world->prefs().HasKey("SOUND_KEY")) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("prefs.json.damaged"))) << damage;
    EXPECT_TRUE(std::filesystem::exists(dir.File("screenshot.png"))) << damage;
    world->prefs().SetInt("SOUND_KEY", 0);
    world = std::make_unique<World>(Options());
    // The default 1 differs from the stored 0, so a lost save cannot pass as a saved value.
    EXPECT_EQ(world->prefs().GetInt("SOUND_KEY", 1), 0) << damage;
  }
}

TEST_F(PrefsTest, WritesOutsideTheDataFolderAreRefused) {
  // WriteAllText returns an error text, which is empty on success.
  EXPECT_FALSE(world->files().WriteAllText(dir.File("../escape.txt"), "x").empty());
  EXPECT_TRUE(world->files().WriteAllText(dir.File("inside.txt"), "x").empty());
}

namespace fs = std::filesystem;

// A preferences store on prefs.json in a fresh data folder, its log lines kept in a trace.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() : files(dir.str()) {
    // The trace is opened before any store is, so messages from a store's first load are caught
    // too.
    log.SetQuiet(true);
    log.SetTrace(&trace);
    trace.Open(dir.File("trace.jsonl"));
  }

  std::unique_ptr<PlayerPrefs> Open() {
    return std::make_unique<PlayerPrefs>(std::make_unique<FilePrefsStorage>(files), log, trace);
  }

  std::string Prefs() const { return dir.File("prefs.json"); }
  std::string Contents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Covers the whole test, not just the last store opened, since the trace is opened once per
  // fixture.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& event : ReadTrace(dir.File("trace.jsonl"), "log")) lines.push_back(event["line"]);
    return lines;
  }

  // Declaration order matters: files is built from dir, and log, which holds a pointer to trace,
  // is destroyed before it.
  TempDir dir;
  Files files;
  Trace trace;
  Log log;
};

// A directory, a FIFO or a link to a directory where prefs.json should be: set aside at once
// (a FIFO used to block the start for ever), the store starts empty and saves again.
TEST_F(PlayerPrefsTest, WhatIsNotARegularFileIsSetAsideAndTheStoreSavesAgain) {
  const struct {
    const char* name;
    void (*make)(const std::string& path, const std::string& folder);
  } cases[] = {
      {"a directory", [](const std::string& path, const std::string&) { fs::create_directory(path); }},
      {"a FIFO", [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0600); }},
      {"a link to a directory",
       [](const std::string& path, const std::string& folder) { fs::create_directory_symlink(folder, path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // On a link this removes the link itself, not the folder it points to.
    fs::remove_all(Prefs());
    fs::create_directories(dir.File("elsewhere"));
    c.make(Prefs(), dir.File("elsewhere"));
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("SOUND_KEY"));
    prefs->SetInt("SOUND_KEY", 0);
    // The first store is still open here, so the value must have been saved by SetInt itself and
    // not on destruction.
    EXPECT_EQ(Open()->GetInt("SOUND_KEY", 1), 0);
    EXPECT_TRUE(fs::is_regular_file(Prefs()));
    fs::remove_all(dir.File("prefs.json.damaged"));
  }
  for (const std::string& line : LogLines()) {
    EXPECT_NE(line.find("prefs.json is not a regular file; moved it to "), std::string::npos) << line;
  }
  // One line per case: the second Open of each round finds a regular file again and logs nothing.
  EXPECT_EQ(LogLines().size(), 3u);
}

// Each damaged document gets a name of its own: an earlier one is never replaced. When none can
// be moved aside the store says so and writes nothing over it.
TEST_F(PlayerPrefsTest, DamagedDocumentsAreKeptAndNeverSavedOver) {
  std::ofstream(Prefs()) << "first damage";
  Open();
  std::ofstream(Prefs()) << "second damage";
  Open();
  EXPECT_EQ(Contents(dir.File("prefs.json.damaged")), "first damage");
  EXPECT_EQ(Contents(dir.File("prefs.json.damaged.2")), "second damage");

  // With the two names used above, this fills all 100 names the store tries.
  for (int n = 3; n <= 100; ++n) std::ofstream(dir.File("prefs.json.damaged." + std::to_string(n))) << "taken";
  std::ofstream(Prefs()) << "third damage";
  auto prefs = Open();
  prefs->SetInt("VORNAK_SAVED_LEVEL", 7);
  EXPECT_EQ(prefs->GetInt("VORNAK_SAVED_LEVEL"), 7) << "the run goes on from memory";
  EXPECT_EQ(Contents(Prefs()), "third damage");
  EXPECT_EQ(LogLines().back(),
            "preferences: " + Prefs() + " is not a JSON object; cannot move it aside (every name up to " + Prefs() +
                ".damaged.100 is taken), so this run starts from defaults and saves nothing over it");
}

// The document keeps its exact shape: sorted keys, two-space indents, one line end.
TEST_F(PlayerPrefsTest, SavesSortedKeysInTheSameShape) {
  auto prefs = Open();
  prefs->SetString("b", "ring \"two\"");
  prefs->SetInt("VORNAK_SAVED_LEVEL", 12);
  prefs->SetInt("a", -1);
  // Keys sort by byte value, so the capital V comes before a, whatever the order of the calls.
  EXPECT_EQ(Contents(Prefs()), "{\n  \"VORNAK_SAVED_LEVEL\": 12,\n  \"a\": -1,\n  \"b\": \"ring \\\"two\\\"\"\n}\n");
}

}  // namespace
}  // namespace engine::testing
