#include <gtest/gtest.h>

#include <algorithm>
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

// About -1 dBFS: 0.89 of full scale.
constexpr int kExpectedPeak = 29204;

TEST(AudioMaker, EffectsAreMonoAndNormalised) {
  for (const char* name : {"button", "jump", "normalBreakStack", "immortalBreakStack", "passedLevel", "playerDied"}) {
    SCOPED_TRACE(name);
    const engine::AudioClip clip = Load(name);
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_GT(clip.Length(), 0.1);
    EXPECT_LT(clip.Length(), 2.0);
    EXPECT_NEAR(Peak(clip), kExpectedPeak, 300);
    // A faded end: no click when the sound stops.
    ASSERT_FALSE(clip.Samples().empty());
    EXPECT_LT(std::abs(clip.Samples().back()), 100);
  }
}

TEST(AudioMaker, BackgroundLoopsForAtLeastTwentySecondsWithoutAJump) {
  const engine::AudioClip music = Load("background");
  EXPECT_GE(music.Length(), 20.0);
  EXPECT_NEAR(Peak(music), kExpectedPeak, 300);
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

}  // namespace
