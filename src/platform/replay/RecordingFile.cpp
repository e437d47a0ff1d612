/*
 * Keeps a run's lines in a file through POSIX calls. Create moves the older files along, opens a
 * new one and gives its descriptor to the object, which closes it when destroyed. Append writes
 * straight to the descriptor with no buffer of its own, and failures come back as text.
 */
#include "platform/replay/RecordingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/World.h"
#include "platform/io/Files.h"

namespace engine {

namespace {

std::string KeptName(const std::string& folder, int age) {
  return Files::Combine(folder, age == 0 ? "recording.jsonl" : "recording-" + std::to_string(age) + ".jsonl");
}

}  // namespace

std::string RecordingFile::PathIn(const World& world) {
  return KeptName(Files::Combine(world.files().PersistentDataPath(), "recordings"), 0);
}

RecordingFile::Created RecordingFile::Create(const World& world) {
  const std::string path = PathIn(world);
  if (!world.files().IsInsideDataFolder(path)) return {nullptr, "recording: no data folder to record in"};
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A failure here is not reported on its own: the open below then fails and gives the reason.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Oldest first, so that no run is overwritten before it has moved: recording-1 replaces
  // recording-2, then recording.jsonl becomes recording-1. A rename of a missing file just fails.
  for (int age = kKeptRuns - 1; age > 0; --age)
    std::rename(KeptName(folder, age - 1).c_str(), KeptName(folder, age).c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return {nullptr, "recording: cannot create " + path + ": " + std::strerror(errno)};
  return {std::unique_ptr<RecordingFile>(new RecordingFile(fd, path)), {}};
}

RecordingFile::~RecordingFile() { ::close(fd_); }

std::string RecordingFile::Append(const std::string& line) {
  std::size_t written = 0;
  while (written < line.size()) {
    // write() may take only part of the line, so the loop goes on from what was taken.
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot write " + path_ + ": " + std::strerror(errno);
    if (n == 0) return "cannot write " + path_;
    written += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace engine
