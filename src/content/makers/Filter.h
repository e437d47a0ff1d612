#pragma once

namespace brelloq::synth {

// A state-variable filter (trapezoidal, so cutoff sweeps stay stable up to near Nyquist).
class Filter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  // `resonance` is the Q: 0.707 is flat, higher rings at the cutoff.
  Filter(Mode mode, float cutoffHz, float resonance = 0.707f);

  void SetCutoff(float cutoffHz);
  float Process(float input);

 private:
  Mode mode_;
  float k_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace brelloq::synth
