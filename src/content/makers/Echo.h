#pragma once

#include <cstddef>
#include <vector>

namespace brelloq::synth {

// A feedback delay whose repeats darken (a one-pole low pass in the loop), like tape echo.
class Echo {
 public:
  // `seconds` between repeats; `feedback` 0..1 is how much each repeat keeps; `damping` 0..1.
  Echo(double seconds, float feedback, float damping);

  // Takes a dry sample and gives the echoes only.
  float Process(float input);

 private:
  std::vector<float> line_;
  std::size_t at_ = 0;
  float feedback_;
  float damping_;
  float filtered_ = 0;
};

}  // namespace brelloq::synth
