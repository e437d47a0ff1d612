/*
 * Checks which files of a share request reach the share sheet and what it leaves in the trace.
 * Share drops the files that cannot be read, logs them, and still passes on the subject and text
 * with what remains. The trace is a file in a temporary directory, read back after the call to
 * check the log and share events.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/RecordingShareSheet.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine {
namespace {

TEST(ShareSheetTest, SkipsFilesThatCannotBeReadAndSharesTheRest) {
  testing::TempDir dir;
  testing::TracedLog sinks(dir.File("trace.jsonl"));
  ASSERT_TRUE(sinks.trace.IsOpen());
  Trace& trace = sinks.trace;
  Log& log = sinks.log;
  const Files files(dir.str());
  const std::string screenshot = dir.File("screenshot.png");
  ASSERT_EQ(files.WriteAllText(screenshot, "png"), "");
  // A directory exists as a path but cannot be read as a file, so an existence test alone would
  // let it through.
  std::filesystem::create_directories(dir.File("folder"));
  RecordingShareSheet sheet(log, &trace);

  // Missing, never captured (empty path), and not a file.
  const std::vector<std::string> unreadable = {dir.File("missing.png"), "", dir.File("folder")};
  // The readable file stands second, so skipping must not stop at the first failure.
  sheet.Share({{{unreadable[0], "image/png"}, {screenshot, ""}, {unreadable[1], ""}, {unreadable[2], ""}},
               "Share With",
               "Can you beat my score!!! "});

  ASSERT_EQ(sheet.Shared().size(), 1u);
  const ShareRequest& shared = sheet.Shared()[0];
  EXPECT_EQ(shared.subject, "Share With");
  EXPECT_EQ(shared.text, "Can you beat my score!!! ");
  ASSERT_EQ(shared.files.size(), 1u);
  EXPECT_EQ(shared.files[0].path, screenshot);

  const auto logs = testing::ReadTrace(dir.File("trace.jsonl"), "log");
  // One log line for a skipped file and none for the shared one, in the order of the request.
  ASSERT_EQ(logs.size(), unreadable.size());
  for (std::size_t i = 0; i < unreadable.size(); ++i) {
    EXPECT_NE(logs[i]["line"].get<std::string>().find("\"" + unreadable[i] + "\""), std::string::npos) << logs[i];
  }
  const auto shares = testing::ReadTrace(dir.File("trace.jsonl"), "share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["subject"], "Share With");
  EXPECT_EQ(shares[0]["text"], "Can you beat my score!!! ");
  EXPECT_EQ(shares[0]["files"], nlohmann::json::array({screenshot}));
}

TEST(ShareSheetTest, SharesTextWhenNoFileIsLeft) {
  Log log;
  log.SetQuiet(true);
  // Without a trace the sheet still records what was shared.
  RecordingShareSheet sheet(log, nullptr);
  sheet.Share({{{"/nonexistent/screenshot.png", ""}}, "Share With", "Can you beat my score!!! "});
  ASSERT_EQ(sheet.Shared().size(), 1u);
  EXPECT_TRUE(sheet.Shared()[0].files.empty());
  EXPECT_EQ(sheet.Shared()[0].text, "Can you beat my score!!! ");
}

}  // namespace
}  // namespace engine
