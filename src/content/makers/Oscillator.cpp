#include "content/makers/Oscillator.h"

#include <cmath>

#include "content/makers/Synth.h"

namespace brelloq::synth {

namespace {

// The residual of a band-limited step at phase t (cycles) for a phase increment dt.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Wave wave, float phase) : wave_(wave), phase_(phase - std::floor(phase)) {}

float Oscillator::Next(float hz) {
  const float dt = hz / kSampleRate;
  const float t = phase_;
  float out = 0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(kTwoPi * t);
      break;
    case Wave::Triangle:
      out = 4.0f * std::abs(t - 0.5f) - 1.0f;
      break;
    case Wave::Saw:
      out = 2.0f * t - 1.0f - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      float shifted = t + 0.5f;
      shifted -= std::floor(shifted);
      out = (t < 0.5f ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
      break;
    }
  }
  // Frequencies stay below the sample rate, so one subtraction wraps the phase.
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

}  // namespace brelloq::synth
