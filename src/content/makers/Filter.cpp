/*
 * Turns a cutoff and a resonance into three coefficients, then runs samples one at a time through
 * two remembered states; moving the cutoff leaves those states alone, so it can change mid-sound.
 */
#include "content/makers/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/makers/Synth.h"

namespace brelloq::synth {

Filter::Filter(Mode mode, float cutoffHz, float resonance) : mode_(mode), k_(1.0f / resonance) {
  SetCutoff(cutoffHz);
}

void Filter::SetCutoff(float cutoffHz) {
  // The upper limit keeps tan's argument at 0.45 pi, short of its pole at pi / 2.
  const float hz = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
  const float g = std::tan(std::numbers::pi_v<float> * hz / kSampleRate);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::Process(float input) {
  const float v3 = input - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (mode_) {
    case Mode::LowPass:
      return v2;
    case Mode::BandPass:
      return v1;
    case Mode::HighPass:
      return input - k_ * v1 - v2;
  }
  return v2;
}

}  // namespace brelloq::synth
