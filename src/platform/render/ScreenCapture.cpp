#include "platform/render/ScreenCapture.h"

#include <chrono>
#include <cstdint>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

constexpr int kBandRows = 64;  // rows encoded between looks at whether the job was dropped
// Where the encoding shares the main thread: its time per frame, well inside a frame's budget.
constexpr std::chrono::microseconds kFrameBudget{2500};

}  // namespace

ScreenshotWriter::~ScreenshotWriter() { Finish(); }

void ScreenshotWriter::Capture(FrameSource& source, std::string path, const Files& files, Log& log, Trace* trace) {
  files_ = &files;
  log_ = &log;
  const int width = source.Width();
  const int height = source.Height();
  reading_.reset();  // an older frame still on its way is not wanted any more
  reading_ = source.StartFrameRead();
  readingPath_ = std::move(path);
  queued_.reset();
  if (encoding_) encoding_->dropped = true;
  if (trace) trace->Emit("screenshot", {{"path", readingPath_}, {"width", width}, {"height", height}});
}

bool ScreenshotWriter::Advance() {
  CollectRead(false);
  if (encoding_) FinishEncoding(false);
  if (!encoding_ && queued_) StartEncoding();
  return Busy();
}

void ScreenshotWriter::Finish() {
  CollectRead(true);
  if (encoding_) FinishEncoding(true);
  if (queued_) {
    StartEncoding();
    FinishEncoding(true);
  }
}

void ScreenshotWriter::CollectRead(bool wait) {
  if (!reading_) return;
  std::optional<FramePixels> pixels = reading_->Take(wait);
  if (!pixels) return;
  reading_.reset();
  queued_ = Queued{std::move(*pixels), std::move(readingPath_)};
}

void ScreenshotWriter::StartEncoding() {
  encoding_ = std::make_unique<Encoding>(std::move(*queued_));
  queued_.reset();
  if constexpr (kThreads)
    encoding_->worker = std::thread(EncodeBehindTheGame, std::ref(*encoding_), std::cref(*files_));
}

bool ScreenshotWriter::FinishEncoding(bool wait) {
  Encoding& job = *encoding_;
  if constexpr (kThreads) {
    if (!wait && !job.finished) return false;
    job.worker.join();
  } else {
    Encode(job, *files_, wait);
    if (!job.finished) return false;
  }
  if (!job.error.empty() && !job.dropped) log_->Line("Screenshot not saved: " + job.error);
  encoding_.reset();
  return true;
}

// The worker gives way to the game's own threads (a software rasteriser's among them).
void ScreenshotWriter::EncodeBehindTheGame(Encoding& job, const Files& files) {
#ifdef __linux__
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
  Encode(job, files, true);
}

// On the worker, or in slices on the main thread: a slice stops once the frame's budget is spent.
void ScreenshotWriter::Encode(Encoding& job, const Files& files, bool toTheEnd) {
  const auto start = std::chrono::steady_clock::now();
  while (!job.encoder.EncodeRows(kBandRows)) {
    if (job.dropped) break;
    if (!toTheEnd && std::chrono::steady_clock::now() - start > kFrameBudget) return;
  }
  if (!job.dropped) {
    const std::vector<std::uint8_t> png = job.encoder.TakePng();
    job.error = png.empty() ? std::string("cannot encode the picture as PNG") : files.WriteAllBytes(job.path, png);
  }
  job.finished = true;
}

}  // namespace engine
