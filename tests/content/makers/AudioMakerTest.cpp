#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "TestPaths.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/Files.h"

namespace {

// The clips made at build time, in the build tree's content folder.
std::string AudioFolder() {
  const char* content = std::getenv("BRELLOQ_CONTENT_DIR");
  const std::string folder = content && *content ? content : std::string(BRELLOQ_BINARY_DIR) + "/content";
  return engine::Files::Combine(folder, "audio");
}

engine::AudioClip Load(const std::string& name) {
  engine::AudioClipLoad load = engine::AudioClip::LoadWav(engine::Files::Combine(AudioFolder(), name + ".wav"));
  if (!load.Ok()) ADD_FAILURE() << load.error;
  return load.Ok() ? std::move(*load.clip) : engine::AudioClip(name, 1, 44100, {});
}

int Peak(const engine::AudioClip& clip) {
  int peak = 0;
  for (const std::int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// -1 dBFS: 0.89 of full scale.
constexpr int kPeakCeiling = 29204;

// The plain RMS of the loudest 100 ms of the first channel, in dB of full scale.
double LoudnessDb(const engine::AudioClip& clip) {
  const auto& s = clip.Samples();
  const auto channels = static_cast<std::size_t>(clip.Channels());
  const std::size_t frames = clip.FrameCount();
  const std::size_t window = std::min<std::size_t>(frames, static_cast<std::size_t>(clip.SampleRate() / 10));
  double sum = 0;
  double loudest = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto square = [&](std::size_t frame) {
      const double x = s[frame * channels] / 32768.0;
      return x * x;
    };
    sum += square(i);
    if (i >= window) sum -= square(i - window);
    if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return 10 * std::log10(std::max(loudest, 1e-20));
}

TEST(AudioMaker, EffectsAreMonoWithFadedEndsAndPeaksUnderTheCeiling) {
  for (const char* name : {"button", "jump", "normalBreakStack", "immortalBreakStack", "passedLevel", "playerDied"}) {
    SCOPED_TRACE(name);
    const engine::AudioClip clip = Load(name);
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_GT(clip.Length(), 0.1);
    EXPECT_LT(clip.Length(), 2.0);
    EXPECT_LE(Peak(clip), kPeakCeiling + 2);
    // A faded end: no click when the sound stops.
    ASSERT_FALSE(clip.Samples().empty());
    EXPECT_LT(std::abs(clip.Samples().back()), 100);
  }
}

// Clips are balanced by how loud they are, not by their peaks: the button is a quiet tick well
// under the sounds of the play, and a bounce, heard all the time, stays under a smash.
TEST(AudioMaker, EffectsAreBalancedByLoudness) {
  const double button = LoudnessDb(Load("button"));
  for (const char* loud : {"normalBreakStack", "immortalBreakStack", "passedLevel", "playerDied"}) {
    EXPECT_LE(button, LoudnessDb(Load(loud)) - 8) << loud;
  }
  EXPECT_LT(LoudnessDb(Load("jump")), LoudnessDb(Load("normalBreakStack")) - 3);
  EXPECT_LT(LoudnessDb(Load("normalBreakStack")), LoudnessDb(Load("playerDied")));
}

TEST(AudioMaker, BackgroundLoopsForAtLeastTwentyFourSecondsWithoutAJump) {
  const engine::AudioClip music = Load("background");
  EXPECT_GE(music.Length(), 24.0);
  EXPECT_LE(Peak(music), kPeakCeiling + 2);
  const auto& s = music.Samples();
  const int channels = music.Channels();
  ASSERT_GE(s.size(), static_cast<std::size_t>(2 * channels));
  // Playing the end into the start again must step no further than the music itself does from one
  // sample to the next; a loop whose start lacks the tails of its end jumps by about its loudness.
  for (int c = 0; c < channels; ++c) {
    const int last = s[s.size() - static_cast<std::size_t>(channels - c)];
    const int first = s[static_cast<std::size_t>(c)];
    EXPECT_LT(std::abs(last - first), 3277) << "channel " << c;  // a tenth of full scale
  }
}

// The loop is not one phrase repeated: cut into 8 s sections, at least three of them are each
// unlike every other (a section played again, with a changed bar or two, correlates above 0.9).
TEST(AudioMaker, BackgroundHasAtLeastThreeDistinctSections) {
  const engine::AudioClip music = Load("background");
  const auto channels = static_cast<std::size_t>(music.Channels());
  const auto section = static_cast<std::size_t>(8 * music.SampleRate());
  const std::size_t count = music.FrameCount() / section;
  const auto& s = music.Samples();
  const auto correlation = [&](std::size_t a, std::size_t b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < section; ++i) {
      const double x = s[(a * section + i) * channels];
      const double y = s[(b * section + i) * channels];
      ab += x * y;
      aa += x * x;
      bb += y * y;
    }
    return ab / std::sqrt(std::max(aa * bb, 1.0));
  };
  int distinct = 0;
  for (std::size_t a = 0; a < count; ++a) {
    bool unlike = true;
    for (std::size_t b = 0; b < count; ++b) unlike = unlike && (a == b || correlation(a, b) < 0.8);
    distinct += unlike ? 1 : 0;
  }
  EXPECT_GE(distinct, 3);
}

}  // namespace
