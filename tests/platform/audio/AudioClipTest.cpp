/*
 * Builds WAV files in memory from small byte helpers and checks what the clip parser accepts and
 * how it words its refusals. Fmt and Data make chunks, Riff joins them into a file, and Patched
 * and Truncated then damage a sound one. Most tests parse the bytes directly; the file tests write
 * them to a temporary folder first, to cover the clip's name and the path in error messages.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as 22
// 56.
void AppendU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void AppendU32(Bytes& out, std::uint32_t v) {
  AppendU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  AppendU16(out, static_cast<std::uint16_t>(v >> 16));
}

// The size field holds the body's length without the padding. A body of 3 bytes gives a size of 3
// but takes 4 + 4 + 3 + 1 = 12 bytes, since chunks start at even offsets. Pass false for pad to
// leave out the last byte.
Bytes Chunk(std::string_view id, const Bytes& body, bool pad = true) {
  Bytes out;
  Append(out, id);
  AppendU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (pad && body.size() % 2) out.push_back(0);
  return out;
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes body;
  AppendU16(body, tag);
  AppendU16(body, channels);
  AppendU32(body, rate);
  // Bytes per second, then bytes per frame: 22050 Hz, mono, 16 bits gives 44100 and 2.
  AppendU32(body, rate * channels * bits / 8);
  AppendU16(body, static_cast<std::uint16_t>(channels * bits / 8));
  AppendU16(body, bits);
  return Chunk("fmt ", body);
}

Bytes Data(const std::vector<std::int16_t>& samples) {
  Bytes body;
  // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE FF.
  for (const std::int16_t s : samples) AppendU16(body, static_cast<std::uint16_t>(s));
  return Chunk("data", body);
}

// The size in the header counts the word WAVE and the chunks but not the first 8 bytes. WAVE
// therefore starts at offset 8, which the patched cases rely on.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  Append(body, "WAVE");
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out;
  Append(out, "RIFF");
  AppendU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const Bytes kGoodFmt = Fmt(1, 1, 22050, 16);
// Holds both ends of the 16-bit range, so a slip in sign or width shows. Its 10 bytes are even and
// need no padding.
const Bytes kGoodData = Data({1, -2, 3, -32768, 32767});

// One damaged file. The description also becomes the test's name, so it must stay unique after its
// punctuation has been replaced.
struct BadWav {
  const char* what;
  Bytes bytes;
  const char* expected;  // part of the error message
};

class MalformedWav : public ::testing::TestWithParam<BadWav> {};

TEST_P(MalformedWav, IsRejectedWithAReason) {
  const AudioClipLoad load = AudioClip::ParseWav("clip", GetParam().bytes);
  EXPECT_FALSE(load.Ok());
  EXPECT_NE(load.error.find(GetParam().expected), std::string::npos) << load.error;
}

// Cuts bytes off the end but leaves the size fields as they were, so the file promises more than
// it holds. The number dropped must not exceed the length.
Bytes Truncated(Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

Bytes Patched(Bytes bytes, std::size_t at, char byte) {
  bytes[at] = static_cast<std::uint8_t>(byte);
  return bytes;
}

// Each case breaks one thing. Dropping 3 bytes leaves 7 of the data chunk's 10; dropping 4 leaves
// half of the LIST body. Three 16-bit samples are 6 bytes, one and a half stereo frames of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWav,
    ::testing::Values(BadWav{"empty", {}, "too short"},
                      BadWav{"not RIFF", Patched(Riff({kGoodFmt, kGoodData}), 0, 'X'), "not a RIFF"},
                      BadWav{"not WAVE", Patched(Riff({kGoodFmt, kGoodData}), 8, 'A'), "not WAVE"},
                      BadWav{"float samples", Riff({Fmt(3, 1, 44100, 32), kGoodData}), "format tag 3"},
                      BadWav{"8-bit", Riff({Fmt(1, 1, 44100, 8), kGoodData}), "8-bit"},
                      BadWav{"six channels", Riff({Fmt(1, 6, 44100, 16), kGoodData}), "6 channels"},
                      BadWav{"truncated data", Truncated(Riff({kGoodFmt, kGoodData}), 3), "data chunk is truncated"},
                      BadWav{"chunk past the end", Truncated(Riff({kGoodFmt, kGoodData, Chunk("LIST", Bytes(8))}), 4),
                             "'LIST'"},
                      BadWav{"half a stereo frame", Riff({Fmt(1, 2, 44100, 16), Data({1, 2, 3})}), "whole number"},
                      BadWav{"no fmt", Riff({kGoodData}), "no fmt"},
                      BadWav{"no data", Riff({kGoodFmt}), "no data"}),
    [](const ::testing::TestParamInfo<BadWav>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "8-bit" turns
      // into "8_bit".
      std::string name = info.param.what;
      // Without the cast, a negative char passed to isalnum would be undefined behaviour.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(AudioClip, SkipsUnknownChunksWithOddSizesAndTheirPadding) {
  // An odd-sized chunk before fmt, one between fmt and data, and one after data whose pad byte is
  // missing at the end of the file.
  Bytes bytes = Riff({Chunk("LIST", Bytes(3, 0x7F)), kGoodFmt, Chunk("junk", Bytes(5, 0x11)), kGoodData,
                      Chunk("tail", Bytes(1, 0x22), /*pad=*/false)});
  // The bodies of 3 and 5 bytes take 4 and 6 in the file. A parser that skipped only the stated
  // size would look for the next chunk one byte too early.
  const AudioClipLoad load = AudioClip::ParseWav("clip", bytes);
  ASSERT_TRUE(load.Ok()) << load.error;
  EXPECT_EQ(load.clip->Channels(), 1);
  EXPECT_EQ(load.clip->SampleRate(), 22050);
  EXPECT_EQ(load.clip->Samples(), (std::vector<std::int16_t>{1, -2, 3, -32768, 32767}));
}

TEST(AudioClip, EncodedStereoClipReadsBackUnchanged) {
  // Samples are interleaved, left and right in turn, so 8 of them in 2 channels make 4 frames. The
  // length counts frames, not samples.
  const AudioClip clip("music", 2, 48000, {0, 1, -1, 32767, -32768, 12345, -12345, 7});
  const AudioClipLoad load = AudioClip::ParseWav("music", clip.EncodeWav());
  ASSERT_TRUE(load.Ok()) << load.error;
  EXPECT_EQ(load.clip->Channels(), 2);
  EXPECT_EQ(load.clip->SampleRate(), 48000);
  EXPECT_EQ(load.clip->Samples(), clip.Samples());
  EXPECT_EQ(load.clip->FrameCount(), 4u);
  EXPECT_DOUBLE_EQ(load.clip->Length(), 4.0 / 48000.0);
}

class AudioClipFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = dir_.File(name);
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  testing::TempDir dir_;
};

TEST_F(AudioClipFile, LoadsAndNamesTheClipAfterTheFile) {
  const AudioClipLoad load = AudioClip::LoadWav(Write("jump.wav", Riff({kGoodFmt, kGoodData})));
  ASSERT_TRUE(load.Ok()) << load.error;
  // The name comes from the path without its folder and extension.
  EXPECT_EQ(load.clip->Name(), "jump");
}

TEST_F(AudioClipFile, ErrorsNameTheFile) {
  const std::string missing = dir_.File("missing.wav");
  const AudioClipLoad absent = AudioClip::LoadWav(missing);
  EXPECT_FALSE(absent.Ok());
  EXPECT_NE(absent.error.find(missing), std::string::npos) << absent.error;
  EXPECT_NE(absent.error.find("does not exist"), std::string::npos) << absent.error;
  // A folder in place of a clip once asked for 2^63 bytes.
  std::filesystem::create_directory(dir_.File("folder.wav"));
  EXPECT_EQ(AudioClip::LoadWav(dir_.File("folder.wav")).error,
            "audio clip " + dir_.File("folder.wav") + " is not a regular file");

  const std::string bad = Write("bad.wav", Riff({Fmt(1, 1, 44100, 8), kGoodData}));
  const AudioClipLoad malformed = AudioClip::LoadWav(bad);
  EXPECT_FALSE(malformed.Ok());
  EXPECT_NE(malformed.error.find(bad), std::string::npos) << malformed.error;
  // The message must carry both the path and the parser's own reason, so that a bad clip can be
  // found and mended.
  EXPECT_NE(malformed.error.find("8-bit"), std::string::npos) << malformed.error;
}

}  // namespace
}  // namespace engine
