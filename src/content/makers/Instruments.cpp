/*
 * Each voice sets up its oscillators, noise and filters as locals, then hands Render a function
 * that computes one sample from the time t. The filters and hand-kept phases carry over from
 * sample to sample, so the calls must come in order, one per sample. Drum hits and the bell die
 * away by Decay and need a closing FadeOut, while the held voices last held plus release seconds
 * and end where their envelope reaches 0.
 */
#include "content/makers/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/makers/Envelope.h"
#include "content/makers/Filter.h"
#include "content/makers/Noise.h"
#include "content/makers/Oscillator.h"

namespace brelloq::synth {

namespace {

// A fixed detune in cents as a frequency ratio.
float Cents(float cents) { return std::exp2(cents / 1200.0f); }

}  // namespace

Mono Kick() {
  Oscillator body(Wave::Sine);
  Mono kick = Render(0.4, [&](float t) {
    const float hz = Glide(t, 170.0f, 48.0f, 0.03f);
    // The last factor climbs from 0 to 1 over the first 0.5 ms, so the hit does not start with a
    // step.
    return body.Next(hz) * Decay(t, 0.14f) * std::min(1.0f, t * 2000.0f);
  });
  SoftClip(kick, 1.6f);
  FadeOut(kick, 0.05);
  return kick;
}

Mono Snare(std::uint32_t seed) {
  Noise noise(seed);
  Filter band(Filter::Mode::BandPass, 1900.0f, 0.8f);
  Filter air(Filter::Mode::HighPass, 5000.0f);
  Oscillator tone(Wave::Triangle);
  Mono snare = Render(0.3, [&](float t) {
    const float n = noise.Next();
    const float rattle = band.Process(n) * Decay(t, 0.055f) + 0.2f * air.Process(n) * Decay(t, 0.025f);
    const float body = tone.Next(Glide(t, 260.0f, 185.0f, 0.02f)) * Decay(t, 0.035f);
    return 1.4f * rattle + 0.5f * body;
  });
  FadeIn(snare, 0.0008);
  FadeOut(snare, 0.05);
  return snare;
}

Mono Hat(std::uint32_t seed, float tau) {
  Noise noise(seed);
  Filter high(Filter::Mode::HighPass, 7500.0f, 0.9f);
  // A tau of 0.02 gives 0.12 s of sound with the last 0.04 s faded; by then Decay is already down
  // to e^-4, about 0.02.
  Mono hat = Render(6.0 * tau, [&](float t) { return high.Process(noise.Next()) * Decay(t, tau); });
  FadeOut(hat, 2.0 * tau);
  return hat;
}

Mono Pluck(float hz, float held) {
  const Adsr envelope{0.003f, 0.3f, 0.3f, 0.18f};
  Oscillator modulator(Wave::Sine);
  Oscillator tine(Wave::Sine, 0.25f);
  float phase = 0;
  return Render(held + envelope.release, [&](float t) {
    const float index = 1.6f * Decay(t, 0.12f) + 0.25f;
    const float carrier = std::sin(kTwoPi * phase + index * modulator.Next(hz));
    phase += hz / kSampleRate;
    // Dropping whole turns leaves the sine unchanged and keeps phase small, where a float is
    // finest.
    phase -= std::floor(phase);
    const float shimmer = 0.12f * tine.Next(hz * 7.0f) * Decay(t, 0.025f);
    return (carrier + shimmer) * envelope.At(t, held);
  });
}

Mono Bell(float hz) {
  Oscillator modulator(Wave::Sine);
  Oscillator octave(Wave::Sine, 0.1f);
  float phase = 0;
  // High bells get less modulation, so their sidebands stay well below the Nyquist frequency.
  const float brightness = std::min(1.0f, 600.0f / hz);
  Mono bell = Render(1.2, [&](float t) {
    // At 1200 Hz brightness is 0.5, so the index starts at 1.25 instead of 2.5.
    const float index = (2.2f * Decay(t, 0.15f) + 0.3f) * brightness;
    const float carrier = std::sin(kTwoPi * phase + index * modulator.Next(hz * 4.0f));
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    const float attack = std::min(1.0f, t * 500.0f);
    return attack * (carrier * Decay(t, 0.35f) + 0.3f * octave.Next(hz * 2.0f) * Decay(t, 0.12f));
  });
  FadeOut(bell, 0.2);
  return bell;
}

Mono Bass(float hz, float held) {
  const Adsr envelope{0.004f, 0.15f, 0.55f, 0.07f};
  Oscillator saw(Wave::Saw);
  Oscillator sub(Wave::Sine);
  Filter low(Filter::Mode::LowPass, 1200.0f, 1.1f);
  return Render(held + envelope.release, [&](float t) {
    // This replaces the constructor's 1200 Hz before the first sample is filtered.
    low.SetCutoff(Glide(t, 1500.0f, 320.0f, 0.07f));
    const float tone = low.Process(saw.Next(hz)) + 0.7f * sub.Next(hz);
    return tone * envelope.At(t, held);
  });
}

Mono Lead(float hz, float held) {
  const Adsr envelope{0.008f, 0.18f, 0.6f, 0.14f};
  Oscillator triangle(Wave::Triangle);
  Oscillator square(Wave::Square, 0.3f);
  Oscillator ping(Wave::Sine);
  Oscillator vibrato(Wave::Sine);
  Filter low(Filter::Mode::LowPass, 2800.0f);
  return Render(held + envelope.release, [&](float t) {
    // There is no vibrato for 0.15 s, then it grows to its full 0.5 percent, about 9 cents either
    // way, at 0.35 s.
    const float depth = 0.005f * std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f);
    const float f = hz * (1.0f + depth * vibrato.Next(5.5f));
    const float body = triangle.Next(f) + 0.3f * square.Next(f * Cents(6));
    const float attack = 0.35f * ping.Next(2.0f * f) * Decay(t, 0.05f);
    return (low.Process(body) + attack) * envelope.At(t, held);
  });
}

Stereo Pad(const std::vector<float>& notes, float held) {
  const Adsr envelope{0.12f, 0.5f, 0.75f, 0.45f};
  struct Layer {
    Oscillator oscillator;
    float hz;
  };
  std::vector<Layer> left;
  std::vector<Layer> right;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float hz = NoteToHz(notes[i]);
    const float phase = 0.37f * static_cast<float>(i);
    // The sides mirror each other's detune, -11 and 4 cents against -4 and 11, and a note's four
    // layers start at different phases, so the channels differ and the chord sounds wide.
    left.push_back({Oscillator(Wave::Saw, phase), hz * Cents(-11)});
    left.push_back({Oscillator(Wave::Saw, phase + 0.5f), hz * Cents(4)});
    right.push_back({Oscillator(Wave::Saw, phase + 0.25f), hz * Cents(-4)});
    right.push_back({Oscillator(Wave::Saw, phase + 0.75f), hz * Cents(11)});
  }
  const auto channel = [&](std::vector<Layer>& layers) {
    // Each channel gets its own filter, as the memory of one must not run into the other.
    Filter low(Filter::Mode::LowPass, 1100.0f, 0.8f);
    return Render(held + envelope.release, [&](float t) {
      float sum = 0;
      for (Layer& layer : layers) sum += layer.oscillator.Next(layer.hz);
      return low.Process(sum) * envelope.At(t, held);
    });
  };
  return {channel(left), channel(right)};
}

}  // namespace brelloq::synth
