/*
 * Holds the level, mixing and fading steps that are applied to finished signals, which are changed
 * in place. Loudness scaling measures first: each channel is high-passed, its energy is slid
 * through a 100 ms window, and the loudest window and the peak together decide one gain.
 */
#include "content/makers/Synth.h"

#include <algorithm>
#include <cmath>

#include "content/makers/Filter.h"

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

// The largest mean of the squared, high-passed signal over any 100 ms (or the whole, if shorter),
// averaged over the channels (a sound in both is as loud as in one, mono).
double LoudestMeanSquare(const std::vector<const Mono*>& channels) {
  // The first channel sets the length, so the others must be at least as long.
  const std::size_t length = channels.front()->size();
  const std::size_t window = std::max<std::size_t>(1, std::min(SampleCount(0.1), length));
  std::vector<double> energy(length, 0.0);
  for (const Mono* channel : channels) {
    // A fresh filter per channel keeps one channel's state out of the next.
    Filter lows(Filter::Mode::HighPass, 150.0f);
    for (std::size_t i = 0; i < length; ++i) {
      const double s = lows.Process((*channel)[i]);
      energy[i] += s * s / static_cast<double>(channels.size());
    }
  }
  double sum = 0;
  double loudest = 0;
  for (std::size_t i = 0; i < length; ++i) {
    sum += energy[i];
    if (i >= window) sum -= energy[i - window];
    // Only full windows count: 100 ms is 4410 samples, so the first result comes at i = 4409.
    if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return loudest;
}

// The input is a power, hence 10 and not 20: a mean square of 0.01, an RMS of 0.1, gives -20 dB.
float ToDb(double meanSquare) { return meanSquare > 0 ? static_cast<float>(10.0 * std::log10(meanSquare)) : -200.0f; }

// The gain that brings `loudness` to `target` without lifting `peak` past `ceiling` (all in dB,
// the peak as a magnitude).
float LoudnessGain(float loudness, float peak, float targetDb, float ceilingDb) {
  if (peak <= 0) return 1;
  // The smaller gain wins. From -26 to -20 dB asks for about 2.0, but a peak of 0.8 under a -1 dB
  // ceiling allows only 0.891 / 0.8 = 1.11.
  return std::min(DbToGain(targetDb - loudness), DbToGain(ceilingDb) / peak);
}

}  // namespace

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

float NoteToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

void MixAt(Mono& target, const Mono& source, double atSeconds, float gain) {
  // The time must not be negative, since the count is unsigned.
  const std::size_t start = SampleCount(atSeconds);
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

void SoftClip(Mono& signal, float drive) {
  // Drive must not be 0, or this divides by zero. At drive 2, an input of 1 stays 1 while 0.5
  // rises to about 0.79.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : signal) s = norm * std::tanh(drive * s);
}

void FadeIn(Mono& signal, double seconds) {
  const std::size_t n = std::min(SampleCount(seconds), signal.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Dividing by n leaves the ramp just short of 1, and the first sample after it continues at
    // full level.
    signal[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n));
  }
}

void FadeOut(Mono& signal, double seconds) {
  // Capping n at the signal's size keeps the unsigned start below from wrapping.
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
  // One shared peak gives both sides the same gain, which keeps the stereo balance.
  const float peak = std::max(Peak(signal.left), Peak(signal.right));
  if (peak <= 0) return;
  Scale(signal.left, DbToGain(peakDb) / peak);
  Scale(signal.right, DbToGain(peakDb) / peak);
}

float LoudnessDb(const Mono& signal) { return signal.empty() ? -200.0f : ToDb(LoudestMeanSquare({&signal})); }

void NormaliseLoudness(Mono& signal, float loudnessDb, float peakCeilingDb) {
  Scale(signal, LoudnessGain(LoudnessDb(signal), Peak(signal), loudnessDb, peakCeilingDb));
}

void NormaliseLoudness(Stereo& signal, float loudnessDb, float peakCeilingDb) {
  if (signal.left.empty()) return;
  const float loudness = ToDb(LoudestMeanSquare({&signal.left, &signal.right}));
  const float gain = LoudnessGain(loudness, std::max(Peak(signal.left), Peak(signal.right)), loudnessDb, peakCeilingDb);
  Scale(signal.left, gain);
  Scale(signal.right, gain);
}

}  // namespace brelloq::synth
