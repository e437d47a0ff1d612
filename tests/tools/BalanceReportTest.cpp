/*
 * Runs the balance report on a small setup and checks its JSON and HTML output. The tests cover
 * three things: shards merged together must equal a single run byte for byte, the page must be
 * well formed and complete, and temporary files must neither go through existing links nor stay
 * behind. Both entry points return 0 on success and 1 on failure. Each test works in a folder of
 * its own, and the fixture's Options supplies the same players, levels and seed throughout, which
 * makes separate runs comparable.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "support/CoreFixture.h"
#include "tools/report/BalanceReport.h"

namespace brelloq::testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BalanceReportTest : public ::testing::Test {
 protected:
  BalanceReportOptions Options(const std::string& name) const {
    BalanceReportOptions options;
    options.reportPath = Path(name);
    options.players = {"average", "holder"};
    options.firstLevel = 3;
    // The last level is included, so 3 to 6 makes four levels and four points on each curve.
    options.lastLevel = 6;
    options.attempts = 3;
    options.jobs = 2;
    options.seed = 9;
    options.contentDir = BRELLOQ_SOURCE_DIR "/src/content";
    return options;
  }
  std::string Path(const std::string& name) const { return dir.str() + "/" + name; }

  engine::testing::TempDir dir;
};

TEST_F(BalanceReportTest, MergedShardsAreTheSingleRunsReport) {
  ASSERT_EQ(RunBalanceReport(Options("one.json")), 0);
  std::vector<std::string> shards;
  for (int shard = 1; shard <= 3; ++shard) {
    BalanceReportOptions options = Options("shard" + std::to_string(shard) + ".json");
    // Shards are numbered from 1 up to and including the shard count.
    options.shard = shard;
    options.shards = 3;
    // The single run uses two jobs and the shards one, so the equality below also requires that
    // the job count leaves no mark on the report.
    options.jobs = 1;
    ASSERT_EQ(RunBalanceReport(options), 0);
    shards.push_back(options.reportPath);
  }
  // The shards are passed out of order on purpose: the merged report must not depend on the order
  // of the arguments.
  ASSERT_EQ(MergeBalanceReports({shards[2], shards[0], shards[1]}, Path("merged.json")), 0);
  EXPECT_EQ(ReadFile(Path("merged.json")), ReadFile(Path("one.json")));
  EXPECT_EQ(ReadFile(Path("merged.html")), ReadFile(Path("one.html")));

  // A missing slice, or a slice of another report, is refused.
  EXPECT_EQ(MergeBalanceReports({shards[0], shards[1]}, Path("partial.json")), 1);
  // All three shards are present here, but the first comes twice, and that alone must be refused.
  EXPECT_EQ(MergeBalanceReports({shards[0], shards[0], shards[1], shards[2]}, Path("twice.json")), 1);
  EXPECT_FALSE(fs::exists(Path("partial.json")));
}

TEST_F(BalanceReportTest, PageIsSelfContainedWithOneCurvePerPlayerAndOnePointPerLevel) {
  ASSERT_EQ(RunBalanceReport(Options("report.json")), 0);
  const std::string html = ReadFile(Path("report.html"));
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // The first such address in the body has to be the SVG namespace, which is a name and not
  // something a browser loads.
  EXPECT_EQ(html.find("http://", html.find("<body>")), html.find("http://www.w3.org/2000/svg", html.find("<body>")));
  // Every element opened is closed: the page parses the same everywhere.
  for (const std::string tag : {"svg", "table", "h2", "p", "ol", "text", "title"}) {
    // The blank or bracket after the name keeps "<p" from also matching "<polyline".
    const std::regex open("<" + tag + "[ >]");
    const std::regex close("</" + tag + ">");
    const auto count = [&](const std::regex& r) {
      return std::distance(std::sregex_iterator(html.begin(), html.end(), r), std::sregex_iterator());
    };
    EXPECT_EQ(count(open), count(close)) << tag;
  }
  // Group 1 is the player and group 2 the point list. The pattern expects class, data-player and
  // points in this order within the tag.
  const std::regex curve("<polyline class=\"curve\" data-player=\"([a-z]+)\"[^>]* points=\"([^\"]*)\"");
  std::vector<std::string> players;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), curve); it != std::sregex_iterator(); ++it) {
    players.push_back((*it)[1]);
    const std::string points = (*it)[2];
    // Each point is written as x,y with a single comma, so four commas mean four points.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 4) << (*it)[1] << ": levels 3 to 6";
  }
  EXPECT_EQ(players, (std::vector<std::string>{"average", "holder"}));
}

// Another user of the machine may plant links where the report's temporary files could go: the
// old, predictable folder names and the report's own temporary name. None is followed, and the
// report leaves no folder of its own behind, whether it succeeds or fails.
TEST_F(BalanceReportTest, TemporaryFilesFollowNoPlantedLinkAndAreRemoved) {
  const std::string tmp = Path("tmp");
  const std::string victim = Path("victim");
  fs::create_directories(tmp);
  fs::create_directories(victim);
  std::ofstream(victim + "/keep.txt") << "mine";
  // The links carry this process's own id, because the report runs inside the test process and
  // would form such names from the same number.
  for (int worker = 0; worker < 4; ++worker) {
    fs::create_directory_symlink(victim,
                                 tmp + "/brelloq-report-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
  }
  fs::create_symlink(victim + "/keep.txt", Path("report.json.tmp"));
  const char* before = ::getenv("TMPDIR");
  // The text behind getenv's pointer may change once the variable is set, so it is copied first;
  // afterwards the pointer only tells whether there was a value.
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);

  const int written = RunBalanceReport(Options("report.json"));
  fs::create_directories(Path("a-folder"));
  BalanceReportOptions failing = Options("a-folder");  // a folder where the report should go
  const int failed = RunBalanceReport(failing);

  // The environment belongs to the whole process, so it is put back before the checks, and a
  // variable that was not set is removed rather than left empty.
  if (before) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(written, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(ReadFile(victim + "/keep.txt"), "mine");
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(victim)) entries += entry.path().filename() != "keep.txt";
  EXPECT_EQ(entries, 0) << "nothing is written through a planted link";
  for (const auto& entry : fs::directory_iterator(tmp)) {
    // symlink_status looks at the entry itself and not at its target. The planted links may stay,
    // so anything else found here was made by the report.
    EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path() << " is left behind";
  }
  // The link must still be a link: the report has neither replaced nor removed it on the way to
  // its own file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path("report.json.tmp"))));
}

}  // namespace
}  // namespace brelloq::testing
