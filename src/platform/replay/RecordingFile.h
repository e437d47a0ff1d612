#pragma once

#include <memory>
#include <string>

#include "platform/replay/RecordingSink.h"

namespace engine {

class World;

// The desktop's recordings, in the data folder: the run's own in recordings/recording.jsonl, the
// one before as recording-1.jsonl, then recording-2.jsonl. Each line is written at once, so a
// crash keeps everything up to the frame it happened in.
class RecordingFile final : public RecordingSink {
 public:
  static constexpr int kKeptRuns = 3;

  // <data folder>/recordings/recording.jsonl.
  static std::string PathIn(const World& world);

  struct Created {
    std::unique_ptr<RecordingFile> file;
    std::string error;  // one line, when there is no file
  };
  // Moves the kept runs along and creates the run's file.
  static Created Create(const World& world);

  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;
  ~RecordingFile() override;

  std::string Append(const std::string& line) override;
  std::string Place() const override { return path_; }

 private:
  RecordingFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace engine
