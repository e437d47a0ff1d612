#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClipLoad;

// A sound held in memory: 16-bit PCM, mono or stereo (interleaved left, right), at any rate.
// Clips are immutable once made. `Id()` is unique per constructed clip for the run, so a device
// can cache its own copy of the samples (a copy of a clip shares the id: same samples).
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  std::uint64_t Id() const { return id_; }

  // Sample frames (one sample per channel each).
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }

  // Reads a RIFF/WAVE file of 16-bit PCM. The clip is named after the file's base name. Never
  // throws: a missing or malformed file gives an error naming the file and what is wrong.
  static AudioClipLoad LoadWav(const std::string& path);
  // The same from bytes already in memory; errors do not name a file.
  static AudioClipLoad ParseWav(std::string name, std::span<const std::uint8_t> bytes);
  // The clip as a canonical 44-byte-header WAV file.
  std::vector<std::uint8_t> EncodeWav() const;

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

// The outcome of reading a clip: either a clip or an error message, never both.
struct AudioClipLoad {
  std::optional<AudioClip> clip;
  std::string error;

  bool Ok() const { return clip.has_value(); }
};

}  // namespace engine
