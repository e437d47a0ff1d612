#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/render/FrameSource.h"
#include "platform/render/PngEncoder.h"

namespace engine {

class Files;
class Log;
class Trace;

// Takes screenshots without holding up the frame: the device copies the finished frame in the
// background, then a worker thread encodes it as PNG and writes it atomically over the file
// (where there are no threads, as in the browser, a few rows are encoded each frame). A newer
// screenshot makes one still on its way moot: only the newest is written. Failures are one log
// line, written on the main thread.
class ScreenshotWriter {
 public:
  ScreenshotWriter() = default;
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;
  // The newest screenshot is finished: its file is written.
  ~ScreenshotWriter();

  // Starts a screenshot of the finished frame into `path` (inside the data folder of `files`,
  // replacing any earlier file) and traces `screenshot` with the path and the frame's size.
  void Capture(FrameSource& source, std::string path, const Files& files, Log& log, Trace* trace);
  // Moves the work on; call once a frame. True while a screenshot is on its way.
  bool Advance();
  bool Busy() const { return reading_ || queued_ || encoding_; }
  // Waits until the newest screenshot's file is written, or has failed.
  void Finish();

 private:
  struct Queued {
    FramePixels pixels;
    std::string path;
  };
  struct Encoding {
    explicit Encoding(Queued queued) : path(std::move(queued.path)), encoder(std::move(queued.pixels)) {}
    std::string path;
    PngEncoder encoder;
    std::atomic<bool> dropped{false};   // a newer screenshot came: stop, write nothing
    std::atomic<bool> finished{false};  // set by the worker once `error` is final
    std::string error;
    std::thread worker;
  };

  void CollectRead(bool wait);
  void StartEncoding();
  // Encodes on (on this thread where there are no others); with `wait`, to the end. True once
  // the encoding is over and reported.
  bool FinishEncoding(bool wait);
  static void Encode(Encoding& job, const Files& files, bool toTheEnd);
  static void EncodeBehindTheGame(Encoding& job, const Files& files);

  const Files* files_ = nullptr;
  Log* log_ = nullptr;
  std::unique_ptr<FrameRead> reading_;  // the newest frame, on its way from the device
  std::string readingPath_;
  std::optional<Queued> queued_;        // the newest frame's pixels, waiting for the encoder
  std::unique_ptr<Encoding> encoding_;  // one at a time
};

}  // namespace engine
