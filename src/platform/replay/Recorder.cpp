#include "platform/replay/Recorder.h"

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

std::string Recorder::PathIn(const World& world) {
  return KeptName(Files::Combine(world.files().PersistentDataPath(), "recordings"), 0);
}

std::string Recorder::Start(World& world, const RecordingHeader& header, std::function<std::uint64_t()> adCloses) {
  world_ = &world;
  path_ = PathIn(world);
  if (!world.files().IsInsideDataFolder(path_)) return "recording: no data folder to record in";
  const std::string folder = std::filesystem::path(path_).parent_path().string();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (int age = kKeptRuns - 1; age > 0; --age)
    std::rename(KeptName(folder, age - 1).c_str(), KeptName(folder, age).c_str());
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) return "recording: cannot create " + path_ + ": " + std::strerror(errno);
  adCloses_ = std::move(adCloses);
  lastAdCloses_ = adCloses_ ? adCloses_() : 0;
  lastScreen_ = header.screen;
  Write(FormatRecordingHeader(header));
  return {};
}

Recorder::~Recorder() {
  FinishTurn();
  if (fd_ >= 0) ::close(fd_);
}

// A frame's line is written as the frame begins, with its input, so that a crash in the frame
// keeps it; a redraw's when the next turn begins. What the platform changed since the last turn
// (the window's size, a close of the ad card) belongs to this one.
void Recorder::BeginTurn(double elapsedSeconds) {
  FinishTurn();
  if (fd_ < 0) return;
  turn_ = RecordedTurn{elapsedSeconds, {}, std::nullopt, false};
  turnOpen_ = true;
  const glm::ivec2 screen(world_->screen().width, world_->screen().height);
  if (screen != lastScreen_) turn_.screen = screen;
  lastScreen_ = screen;
  if (adCloses_) {
    const std::uint64_t closes = adCloses_();
    turn_.adClose = closes != lastAdCloses_;
    lastAdCloses_ = closes;
  }
}

void Recorder::BeginFrame(World& world) {
  if (!turnOpen_) return;
  turn_.input = world.input().PendingEvents();
  FinishTurn();
}

void Recorder::FinishTurn() {
  if (!turnOpen_) return;
  turnOpen_ = false;
  Write(FormatRecordedTurn(turn_));
  if (++turns_ == kMaxTurns) {
    world_->log().Line("recording: " + path_ + " is full; the rest of this run is not recorded");
    ::close(fd_);
    fd_ = -1;
  }
}

void Recorder::Write(const std::string& line) {
  std::size_t written = 0;
  while (fd_ >= 0 && written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace engine
