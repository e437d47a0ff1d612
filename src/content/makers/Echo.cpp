/*
 * Passes samples through a circular buffer and feeds a filtered share of its output back in.
 */
#include "content/makers/Echo.h"

#include <algorithm>

#include "content/makers/Synth.h"

namespace brelloq::synth {

Echo::Echo(double seconds, float feedback, float damping)
    : line_(std::max<std::size_t>(1, SampleCount(seconds)), 0.0f), feedback_(feedback), damping_(damping) {}

float Echo::Process(float input) {
  // Read before the slot is overwritten, this is what was stored line_.size() calls ago.
  const float delayed = line_[at_];
  filtered_ = delayed * (1.0f - damping_) + filtered_ * damping_;
  line_[at_] = input + filtered_ * feedback_;
  if (++at_ == line_.size()) at_ = 0;
  return delayed;
}

}  // namespace brelloq::synth
