#pragma once

namespace brelloq::synth {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; the frequency may change every sample (sweeps, vibrato).
// Saw and square are band-limited with polyBLEP corrections so high notes do not alias.
class Oscillator {
 public:
  // `phase` in cycles, 0..1: different start phases keep detuned layers from adding in step.
  explicit Oscillator(Wave wave, float phase = 0);

  // The next sample, in -1..1, at `hz`.
  float Next(float hz);

 private:
  Wave wave_;
  float phase_;
};

}  // namespace brelloq::synth
