#include "content/makers/Synth.h"

#include <algorithm>
#include <cmath>

namespace brelloq::synth {

namespace {

float Peak(const Mono& signal) {
  float peak = 0;
  for (const float s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

void Scale(Mono& signal, float gain) {
  for (float& s : signal) s *= gain;
}

}  // namespace

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

float NoteToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

void MixAt(Mono& target, const Mono& source, double atSeconds, float gain) {
  const std::size_t start = SampleCount(atSeconds);
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

void SoftClip(Mono& signal, float drive) {
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : signal) s = norm * std::tanh(drive * s);
}

void FadeIn(Mono& signal, double seconds) {
  const std::size_t n = std::min(SampleCount(seconds), signal.size());
  for (std::size_t i = 0; i < n; ++i) {
    signal[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n));
  }
}

void FadeOut(Mono& signal, double seconds) {
  const std::size_t n = std::min(SampleCount(seconds), signal.size());
  const std::size_t start = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Reaches exactly 0 on the last sample.
    const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    signal[start + i] *= 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * u);
  }
}

void Normalise(Mono& signal, float peakDb) {
  const float peak = Peak(signal);
  if (peak > 0) Scale(signal, DbToGain(peakDb) / peak);
}

void Normalise(Stereo& signal, float peakDb) {
  const float peak = std::max(Peak(signal.left), Peak(signal.right));
  if (peak <= 0) return;
  Scale(signal.left, DbToGain(peakDb) / peak);
  Scale(signal.right, DbToGain(peakDb) / peak);
}

}  // namespace brelloq::synth
