/*
 * Keeps recent frame intervals in a ring and, once it is full, compares their median with the
 * budget at each counted frame until one exceeds it.
 */
#include "platform/backend/LongFrameWatch.h"

#include <algorithm>

namespace engine {

LongFrameWatch::LongFrameWatch(double budgetSeconds, std::size_t window)
    : budget_(budgetSeconds), intervals_(std::max<std::size_t>(window, 1), 0.0) {}

bool LongFrameWatch::FrameDrawn(double nowSeconds) {
  const double interval = lastFrame_ < 0 ? -1 : nowSeconds - lastFrame_;
  lastFrame_ = nowSeconds;
  if (told_ || interval < 0 || interval > kStallSeconds) return false;
  intervals_[next_] = interval;
  next_ = (next_ + 1) % intervals_.size();
  if (++seen_ < intervals_.size()) return false;
  // nth_element reorders its input, so it works on a copy; the ring must stay in order of arrival.
  // With 4 intervals it picks index 2, the upper middle.
  std::vector<double> sorted = intervals_;
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  told_ = *middle > budget_;
  return told_;
}

}  // namespace engine
