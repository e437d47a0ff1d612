#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Tells when frames run long on this device: the median time from one drawn frame to the next,
// over a window of frames, above a budget. The median lets a few slow frames pass (a garbage
// collection, a texture upload); a gap longer than kStallSeconds is a stall or a pause (a hidden
// page, the sound clips being made), not the frame rate, and is left out.
class LongFrameWatch {
 public:
  static constexpr double kStallSeconds = 0.25;

  // `budgetSeconds` per frame; `window` frames (at least 1) to judge by.
  LongFrameWatch(double budgetSeconds, std::size_t window);

  // When a frame has been drawn, at `nowSeconds` on a monotonic clock. True once: at the first
  // full window whose median is over the budget; false ever after.
  bool FrameDrawn(double nowSeconds);

 private:
  double budget_;
  std::vector<double> intervals_;  // the last `window` ones, oldest overwritten first
  std::size_t next_ = 0;
  std::size_t seen_ = 0;
  double lastFrame_ = -1;
  bool told_ = false;
};

}  // namespace engine
