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

namespace engine {
namespace {

namespace fs = std::filesystem;

// A preferences store on prefs.json in a fresh data folder, its log lines kept in a trace.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() : files(dir.str()) {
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
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& event : testing::ReadTrace(dir.File("trace.jsonl"), "log")) lines.push_back(event["line"]);
    return lines;
  }

  testing::TempDir dir;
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
    fs::remove_all(Prefs());
    fs::create_directories(dir.File("elsewhere"));
    c.make(Prefs(), dir.File("elsewhere"));
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("SOUND_KEY"));
    prefs->SetInt("SOUND_KEY", 0);
    EXPECT_EQ(Open()->GetInt("SOUND_KEY", 1), 0);
    EXPECT_TRUE(fs::is_regular_file(Prefs()));
    fs::remove_all(dir.File("prefs.json.damaged"));
  }
  for (const std::string& line : LogLines()) {
    EXPECT_NE(line.find("prefs.json is not a regular file; moved it to "), std::string::npos) << line;
  }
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
  EXPECT_EQ(Contents(Prefs()), "{\n  \"VORNAK_SAVED_LEVEL\": 12,\n  \"a\": -1,\n  \"b\": \"ring \\\"two\\\"\"\n}\n");
}

}  // namespace
}  // namespace engine
