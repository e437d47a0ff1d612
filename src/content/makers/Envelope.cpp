#include "content/makers/Envelope.h"

#include <algorithm>

namespace brelloq::synth {

namespace {

// 0..1 -> 1..0 along a curve that falls fast at first, like a natural decay, and lands on 0.
float Fall(float u) {
  const float v = 1.0f - std::clamp(u, 0.0f, 1.0f);
  return v * v * v;
}

float HeldLevel(const Adsr& e, float t) {
  if (t < e.attack) return t / e.attack;
  return e.sustain + (1.0f - e.sustain) * Fall((t - e.attack) / e.decay);
}

}  // namespace

float Adsr::At(float t, float held) const {
  if (t < 0) return 0;
  if (t < held) return HeldLevel(*this, t);
  return HeldLevel(*this, held) * Fall((t - held) / release);
}

}  // namespace brelloq::synth
