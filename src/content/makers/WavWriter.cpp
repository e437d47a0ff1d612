/*
 * Converts float samples to 16-bit integers, interleaves them for stereo, has AudioClip encode
 * them as WAV bytes and writes those in one go, replacing an existing file.
 */
#include "content/makers/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace brelloq::synth {

namespace {

std::int16_t ToPcm(float sample) {
  // Clamping first keeps the product within the 16-bit range; -1 becomes -32767, so the scale is
  // symmetric.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

std::string Write(const std::string& path, int channels, std::vector<std::int16_t> samples) {
  const engine::AudioClip clip(std::filesystem::path(path).stem().string(), channels, kSampleRate, std::move(samples));
  const std::vector<std::uint8_t> bytes = clip.EncodeWav();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches a failure in the last write.
  out.close();
  if (!out) return "cannot write " + path;
  return {};
}

}  // namespace

std::string WriteWav(const std::string& path, const Mono& signal) {
  std::vector<std::int16_t> samples(signal.size());
  std::transform(signal.begin(), signal.end(), samples.begin(), ToPcm);
  return Write(path, 1, std::move(samples));
}

std::string WriteWav(const std::string& path, const Stereo& signal) {
  // If the channels differ in length, the longer one's extra samples are dropped.
  const std::size_t frames = std::min(signal.left.size(), signal.right.size());
  std::vector<std::int16_t> samples(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[2 * i] = ToPcm(signal.left[i]);
    samples[2 * i + 1] = ToPcm(signal.right[i]);
  }
  return Write(path, 2, std::move(samples));
}

}  // namespace brelloq::synth
