#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "support/CoreFixture.h"

namespace engine {
namespace {

// Every byte value, zeros and line ends among them, several times over.
std::vector<std::uint8_t> AllByteValues() {
  std::vector<std::uint8_t> bytes;
  for (int round = 0; round < 3; ++round) {
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FilesTest, ReadAllBytesGivesAFileBackExactly) {
  const testing::TempDir dir;
  const std::vector<std::uint8_t> bytes = AllByteValues();
  Write(dir.File("all.bin"), bytes);
  Write(dir.File("empty.bin"), {});

  EXPECT_EQ(Files::ReadAllBytes(dir.File("all.bin")), bytes);
  EXPECT_EQ(Files::ReadAllBytes(dir.File("empty.bin")), std::vector<std::uint8_t>{});
  EXPECT_EQ(Files::ReadAllBytes(dir.File("missing.bin")), std::nullopt);
}

// A file may hold more than its size said when it was opened (it grew, or it is one of the
// kernel's, which all say 0): it is read on to its end.
TEST(FilesTest, ReadAllBytesReadsPastTheSizeAFileGaveToItsEnd) {
  for (const char* path : {"/proc/version", "/proc/self/environ"}) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty()) << path;
    EXPECT_EQ(Files::ReadAllBytes(path), expected) << path;
  }
}

// What a player or a damaged disk may leave where a file is looked for: only a regular file is
// read, and anything else is refused at once with its reason (a directory once asked for 2^63
// bytes, and a FIFO blocked the start-up for ever).
TEST(FilesTest, ReadAllBytesRefusesWhatIsNotARegularFile) {
  const testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  std::filesystem::create_symlink(dir.File("folder"), dir.File("link-to-folder"));
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
  Write(dir.File("big.bin"), {});
  std::filesystem::resize_file(dir.File("big.bin"), Files::kMaxReadBytes + 1);  // sparse
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"fifo", "is not a regular file"},
      {"folder", "is not a regular file"},
      {"link-to-folder", "is not a regular file"},
      {"dangling", "does not exist"},
      {"missing", "does not exist"},
      {"big.bin", "is larger than 256 MiB"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Files::ReadAllBytes(dir.File(c.name), &error), std::nullopt) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  EXPECT_EQ(Files::ReadAllBytes("/dev/zero"), std::nullopt);
}

// Relative values of XDG_DATA_HOME and HOME are ignored, as the XDG rules say: the data never
// lands in whatever folder the game was started from.
TEST(FilesTest, DefaultDataDirTakesOnlyAbsoluteFolders) {
  const std::string home = ::getpwuid(::getuid())->pw_dir;
  const struct {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/data", "/h", "/x/data/brelloq"},       {"x/data", "/h", "/h/.local/share/brelloq"},
      {"", "/h", "/h/.local/share/brelloq"},      {nullptr, nullptr, home + "/.local/share/brelloq"},
      {"x", "h", home + "/.local/share/brelloq"},
  };
  const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const auto& c : cases) {
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(Files::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "unset") << " " << (c.home ? c.home : "unset");
  }
  savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  ::setenv("HOME", savedHome.c_str(), 1);
}

// Two writers of one file (two games on one data folder) each write whole files under names of
// their own: the result is always one writer's bytes, and no temporary file stays behind, also
// after a failed write.
TEST(FilesTest, ConcurrentWritersNeverMixTheirBytesAndLeaveNoTemporaryFiles) {
  const testing::TempDir dir;
  const Files files(dir.str());
  const std::string target = dir.File("prefs.json");
  const std::vector<std::uint8_t> a(200000, 'a'), b(300000, 'b');
  std::atomic<int> failures{0};
  const auto writer = [&](const std::vector<std::uint8_t>& bytes) {
    for (int i = 0; i < 50; ++i) failures += !files.WriteAllBytes(target, bytes).empty();
  };
  std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  const auto result = Files::ReadAllBytes(target);
  EXPECT_TRUE(result == a || result == b);

  std::filesystem::create_directories(dir.File("occupied/inside"));
  EXPECT_NE(files.WriteAllText(dir.File("occupied"), "x").find("cannot replace"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.str())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"occupied", "prefs.json"}));
}

}  // namespace
}  // namespace engine
