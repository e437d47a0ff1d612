/*
 * Reports progress as one line redrawn in place on a terminal, or as a new line at longer
 * intervals elsewhere. Show limits how often Draw runs, Finish draws regardless of the interval,
 * and Draw records the time and count that Show checks next.
 */
#include "tools/report/ReportProgress.h"

#include <unistd.h>

#include <string>

namespace brelloq {

namespace {

constexpr int kBarWidth = 30;
constexpr double kTerminalRedrawSeconds = 0.1;
constexpr double kPlainLineSeconds = 10;

// Rounds to whole seconds: 125.4 gives 2:05.
std::string Clock(double seconds) {
  const auto total = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

}  // namespace

ReportProgress::ReportProgress(std::FILE* out, int levelCount)
    : out_(out), levelCount_(levelCount), terminal_(::isatty(::fileno(out)) != 0) {}

void ReportProgress::Show(int levelsDone) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double interval = terminal_ ? kTerminalRedrawSeconds : kPlainLineSeconds;
  // A negative lastDrawn_ means nothing has been drawn, so the first call does not wait.
  if (levelsDone == lastLevels_ || (lastDrawn_ >= 0 && elapsed - lastDrawn_ < interval)) return;
  Draw(levelsDone, elapsed);
}

void ReportProgress::Finish(int levelsDone) {
  Draw(levelsDone, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  if (terminal_) std::fputc('\n', out_);
  std::fflush(out_);
}

void ReportProgress::Draw(int levelsDone, double elapsed) {
  lastDrawn_ = elapsed;
  lastLevels_ = levelsDone;
  const double fraction = levelCount_ > 0 ? static_cast<double>(levelsDone) / levelCount_ : 1;
  // Assumes the pace so far continues: 5 of 20 levels in 30 s give 30 / 0.25 - 30 = 90 s.
  const std::string remaining = levelsDone > 0 ? Clock(elapsed / fraction - elapsed) : "?";
  if (!terminal_) {
    std::fprintf(out_, "levels %d/%d done, elapsed %s, remaining %s\n", levelsDone, levelCount_, Clock(elapsed).c_str(),
                 remaining.c_str());
    std::fflush(out_);
    return;
  }
  // levelsDone must stay within levelCount_, or the count of dashes below would turn negative.
  const int filled = static_cast<int>(fraction * kBarWidth);
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kBarWidth - filled), '-');
  std::fprintf(out_, "\r[%s] %d/%d levels  elapsed %s  remaining %s ", bar.c_str(), levelsDone, levelCount_,
               Clock(elapsed).c_str(), remaining.c_str());
  std::fflush(out_);
}

}  // namespace brelloq
