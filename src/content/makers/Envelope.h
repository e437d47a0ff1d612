#pragma once

#include <cmath>

namespace brelloq::synth {

// Exponential decay from 1 with time constant `tau` seconds.
inline float Decay(float t, float tau) { return std::exp(-t / tau); }

// An exponential glide from `from` to `to` with time constant `tau` seconds (pitch sweeps).
inline float Glide(float t, float from, float to, float tau) { return to + (from - to) * std::exp(-t / tau); }

// Attack, decay and release in seconds, sustain as a level 0..1. Attack is linear, decay and
// release are exponential-looking curves that reach their targets.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;

  // The level at `t` seconds for a note held `held` seconds; 0 after the release.
  float At(float t, float held) const;
};

}  // namespace brelloq::synth
