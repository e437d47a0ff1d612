#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

// The asset maker's small synthesiser: float signals at one fixed rate, built from the parts in
// this folder (oscillators, envelopes, filters, noise, echo and reverb) and written as 16-bit WAV.
namespace brelloq::synth {

constexpr int kSampleRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A mono signal, nominally in -1..1.
using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;
};

std::size_t SampleCount(double seconds);
// Equal temperament, A4 = note 69 = 440 Hz; fractional notes detune.
float NoteToHz(float note);
float DbToGain(float db);

// A signal of `seconds` whose sample at time t (seconds) is `sample(t)`; the generator may keep
// state between calls, which come in time order.
template <class Generator>
Mono Render(double seconds, Generator&& sample) {
  Mono out(SampleCount(seconds));
  float* samples = out.data();
  const std::size_t count = out.size();
  for (std::size_t i = 0; i < count; ++i) samples[i] = sample(static_cast<float>(i) / kSampleRate);
  return out;
}

// Adds `source * gain` into `target` from `atSeconds` on, growing `target` when needed.
void MixAt(Mono& target, const Mono& source, double atSeconds, float gain = 1);

// Smooth saturation: tanh(drive x), rescaled so that full scale stays full scale.
void SoftClip(Mono& signal, float drive);
// Raised-cosine ramps, so a sound never starts or ends with a step.
void FadeIn(Mono& signal, double seconds);
void FadeOut(Mono& signal, double seconds);
// Scales so that the largest magnitude is `peakDb` dB below full scale (both channels together).
void Normalise(Mono& signal, float peakDb);
void Normalise(Stereo& signal, float peakDb);

// How loud a sound is heard: the RMS of its loudest 100 ms after a 150 Hz high-pass (the ear
// makes little of the lows), in dB of full scale. Silence is -200 dB.
float LoudnessDb(const Mono& signal);
// Scales to `loudnessDb` (as measured by LoudnessDb), unless that would lift the peak above
// `peakCeilingDb`: then the peak sits at the ceiling and the sound stays quieter.
void NormaliseLoudness(Mono& signal, float loudnessDb, float peakCeilingDb);
void NormaliseLoudness(Stereo& signal, float loudnessDb, float peakCeilingDb);

}  // namespace brelloq::synth
