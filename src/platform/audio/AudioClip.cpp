/*
 * Turns RIFF/WAVE bytes into 16-bit clips and back. Loading from a path reads the whole file and
 * hands the bytes to ParseWav, which walks the chunks, has ReadFormat vet the format and decodes
 * the samples last. Failures travel as text in the returned AudioClipLoad, and LoadWav puts the
 * path in front. The small byte readers rely on their callers to have checked the length first.
 * EncodeWav goes the other way and writes one fixed layout.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <filesystem>
#include <string_view>

#include "platform/io/Files.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Only uniqueness matters, not ordering against other memory, so a relaxed atomic increment is
// enough even when clips are made on several threads.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100. Both bytes must lie inside the
// span.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) | (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

// A view into the caller's buffer, not a copy, so it must not outlive the bytes.
std::string_view Tag(std::span<const std::uint8_t> bytes, std::size_t at) {
  return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

// A printable form of a chunk id for error messages (ids are meant to be ASCII but may not be).
std::string Printable(std::string_view tag) {
  std::string out;
  for (const char c : tag) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
};

// Checks a "fmt " chunk body; returns an error or an empty string.
std::string ReadFormat(std::span<const std::uint8_t> body, Format& format) {
  // Sixteen bytes cover the fixed fields read below, the last being the bit depth at offset 14.
  if (body.size() < 16) return "fmt chunk is " + std::to_string(body.size()) + " bytes, needs at least 16";
  std::uint16_t tag = ReadU16(body, 0);
  // The extensible header carries the real format tag in the first two bytes of its sub-format id.
  if (tag == kFormatExtensible && body.size() >= 40) tag = ReadU16(body, 24);
  if (tag != kFormatPcm) return "format tag " + std::to_string(tag) + " is not PCM (1)";
  // The output is filled before the checks finish, so it counts only when the returned string is
  // empty.
  format.channels = ReadU16(body, 2);
  format.sampleRate = ReadU32(body, 4);
  format.blockAlign = ReadU16(body, 12);
  const std::uint16_t bits = ReadU16(body, 14);
  if (bits != 16) return std::to_string(bits) + "-bit samples, only 16-bit PCM is supported";
  if (format.channels != 1 && format.channels != 2) {
    return std::to_string(format.channels) + " channels, only mono or stereo is supported";
  }
  if (format.sampleRate == 0) return "sample rate is 0";
  // This pins the value to 2 for mono or 4 for stereo, so ParseWav can divide by it without
  // meeting zero.
  if (format.blockAlign != format.channels * 2) {
    return "block align " + std::to_string(format.blockAlign) + " does not match " +
           std::to_string(format.channels) + " channels of 16 bits";
  }
  return {};
}

}  // namespace

// The values are taken as given. The channel count must not be 0, because FrameCount divides by
// it.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      id_(NextClipId()) {}

AudioClipLoad AudioClip::LoadWav(const std::string& path) {
  const std::string name = std::filesystem::path(path).stem().string();
  std::string error;
  const auto bytes = Files::ReadAllBytes(path, &error);
  if (!bytes) return {std::nullopt, "audio clip " + path + " " + error};
  AudioClipLoad load = ParseWav(name, *bytes);
  if (!load.Ok()) load.error = "audio clip " + path + ": " + load.error;
  return load;
}

AudioClipLoad AudioClip::ParseWav(std::string name, std::span<const std::uint8_t> bytes) {
  auto fail = [](std::string why) { return AudioClipLoad{std::nullopt, std::move(why)}; };
  if (bytes.size() < 12) return fail("too short to be a WAV file (" + std::to_string(bytes.size()) + " bytes)");
  if (Tag(bytes, 0) != "RIFF") return fail("not a RIFF file");
  if (Tag(bytes, 8) != "WAVE") return fail("a RIFF file but not WAVE");

  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool hasData = false;
  // Chunks follow the 12-byte header: 4-byte id, 32-bit little-endian size, body, and a pad byte
  // after an odd-sized body. Unknown chunks are skipped.
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::string_view id = Tag(bytes, at);
    const std::uint32_t size = ReadU32(bytes, at + 4);
    const std::size_t bodyAt = at + 8;
    const std::size_t available = bytes.size() - bodyAt;
    // Comparing with what is left avoids adding an untested size to an offset, and must come
    // before subspan, which needs the range to exist.
    if (size > available) {
      if (id == "data") {
        return fail("data chunk is truncated: it declares " + std::to_string(size) + " bytes, the file holds " +
                    std::to_string(available));
      }
      return fail("chunk '" + Printable(id) + "' runs past the end of the file");
    }
    const auto body = bytes.subspan(bodyAt, size);
    // The first chunk of each kind wins; later duplicates are stepped over without being checked.
    if (id == "fmt " && !format) {
      Format read;
      if (std::string error = ReadFormat(body, read); !error.empty()) return fail(error);
      format = read;
    } else if (id == "data" && !hasData) {
      // Only the range is noted here, since the fmt chunk needed to judge it may come later in the
      // file.
      data = body;
      hasData = true;
    }
    // A 3-byte body at offset 20 ends at 23, so the next chunk starts at 24. If the file ends at
    // 23, the unsigned subtraction in the loop condition would wrap, hence the break.
    at = bodyAt + size + (size & 1u);
    if (at > bytes.size()) break;  // the pad byte of a last odd chunk may be missing
  }
  if (!format) return fail("no fmt chunk");
  if (!hasData) return fail("no data chunk");
  // Ten bytes of stereo leave 10 % 4 = 2 and are refused; an empty data chunk passes and gives a
  // clip with no samples.
  if (data.size() % format->blockAlign != 0) {
    return fail("data chunk of " + std::to_string(data.size()) + " bytes is not a whole number of " +
                std::to_string(format->blockAlign) + "-byte frames");
  }
  std::vector<std::int16_t> samples(data.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(ReadU16(data, 2 * i));
  return {AudioClip(std::move(name), format->channels, static_cast<int>(format->sampleRate), std::move(samples)), {}};
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(channels_ * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  std::uint8_t* at = out.data();
  auto tag = [&](std::string_view t) {
    for (const char c : t) *at++ = static_cast<std::uint8_t>(c);
  };
  auto u16 = [&](std::uint16_t v) {
    *at++ = static_cast<std::uint8_t>(v & 0xFF);
    *at++ = static_cast<std::uint8_t>(v >> 8);
  };
  auto u32 = [&](std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  };
  tag("RIFF");
  // The RIFF size leaves out its own id and size field: 44 header bytes less 8 is 36. Two stereo
  // frames hold 8 data bytes, so this writes 44 for a 52-byte file.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(kFormatPcm);
  u16(static_cast<std::uint16_t>(channels_));
  u32(static_cast<std::uint32_t>(sampleRate_));
  u32(static_cast<std::uint32_t>(sampleRate_) * blockAlign);
  u16(blockAlign);
  u16(16);
  tag("data");
  u32(dataBytes);
  // The cursor now rests just past the header and stays there while samples are placed by index.
  // Two bytes per sample keep the data even, so no pad byte is needed.
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(samples_.data()[i]);
    at[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    at[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  return out;
}

}  // namespace engine
