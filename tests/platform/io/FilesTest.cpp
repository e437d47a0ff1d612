#include <sys/stat.h>

#include <cstdint>
#include <fstream>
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

// A pipe has no size to read up front: it is read to its end all the same.
TEST(FilesTest, ReadAllBytesReadsAPipeToItsEnd) {
  const testing::TempDir dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<std::uint8_t> bytes = AllByteValues();
  std::thread writer([&] { Write(pipe, bytes); });
  const auto read = Files::ReadAllBytes(pipe);
  writer.join();
  EXPECT_EQ(read, bytes);
}

}  // namespace
}  // namespace engine
