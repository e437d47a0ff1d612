#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace brelloq::synth {

// A small stereo room: parallel damped combs into series allpasses per channel (the classic
// Schroeder-Moorer layout), the right channel's delays slightly longer to widen the image.
class Reverb {
 public:
  // `roomSize` 0..1 sets the tail length (about 1.2 s at 0.84); `damping` 0..1 darkens it.
  Reverb(float roomSize, float damping);

  // Takes one input sample (mono) and gives the wet left and right samples.
  void Process(float input, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t length = 0;
    std::size_t at = 0;
    float filtered = 0;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t length = 0;
    std::size_t at = 0;
  };
  struct Channel {
    std::array<Comb, 6> combs;
    std::array<Allpass, 3> allpasses;
  };

  float RunChannel(Channel& channel, float input);

  Channel left_;
  Channel right_;
  float feedback_;
  float damping_;
};

}  // namespace brelloq::synth
