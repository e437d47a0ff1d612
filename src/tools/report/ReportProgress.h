#pragma once

#include <chrono>
#include <cstdio>

namespace brelloq {

// Shows how far the report has come: a redrawn bar with the levels done, the elapsed and the
// estimated remaining time on a terminal, plain lines now and then otherwise.
class ReportProgress {
 public:
  ReportProgress(std::FILE* out, int levelCount);

  // Redraws when worth it; `levelsDone` only grows.
  void Show(int levelsDone);
  // The final state and a line break.
  void Finish(int levelsDone);

 private:
  void Draw(int levelsDone, double elapsed);

  std::FILE* out_;
  int levelCount_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double lastDrawn_ = -1;  // seconds since the start
  int lastLevels_ = -1;
};

}  // namespace brelloq
