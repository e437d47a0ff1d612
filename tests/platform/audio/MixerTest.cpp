#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Clips at 1000 samples per second: their length in seconds is their sample count / 1000.
AudioClip Clip(const char* name, int samples) {
  return AudioClip(name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(samples)));
}

class MixerTest : public testing::Test {
 protected:
  Mixer device_;
  const AudioClip music_ = Clip("music", 2000);  // 2 s
  const AudioClip click_ = Clip("click", 500);   // 0.5 s
  const VoiceId voice_ = device_.CreateVoice();
};

TEST_F(MixerTest, PauseKeepsThePlaceAndResumeGoesOnFromIt) {
  device_.SetClip(voice_, &music_);
  device_.SetLooping(voice_, true);
  device_.Play(voice_);
  device_.Update(0.75);
  device_.Pause(voice_);
  EXPECT_FALSE(device_.IsPlaying(voice_));
  EXPECT_TRUE(device_.IsPaused(voice_));
  device_.Update(5.0);
  EXPECT_DOUBLE_EQ(device_.Position(voice_), 0.75);

  device_.Resume(voice_);
  EXPECT_TRUE(device_.IsPlaying(voice_));
  device_.Update(0.5);
  EXPECT_DOUBLE_EQ(device_.Position(voice_), 1.25);
  // Looping wraps past the end.
  device_.Update(1.0);
  EXPECT_TRUE(device_.IsPlaying(voice_));
  EXPECT_NEAR(device_.Position(voice_), 0.25, 1e-9);
}

TEST_F(MixerTest, StopAfterPauseLeavesNothingToResume) {
  device_.SetClip(voice_, &music_);
  device_.Play(voice_);
  device_.Update(0.5);
  device_.Pause(voice_);
  device_.Stop(voice_);
  device_.Resume(voice_);
  EXPECT_FALSE(device_.IsPlaying(voice_));
  EXPECT_FALSE(device_.IsPaused(voice_));
  // Play starts from the beginning again.
  device_.Play(voice_);
  EXPECT_TRUE(device_.IsPlaying(voice_));
  EXPECT_DOUBLE_EQ(device_.Position(voice_), 0.0);
}

TEST_F(MixerTest, AClipThatDoesNotLoopStopsAtItsEnd) {
  device_.SetClip(voice_, &music_);
  device_.Play(voice_);
  device_.Update(1.99);
  EXPECT_TRUE(device_.IsPlaying(voice_));
  device_.Update(0.02);
  EXPECT_FALSE(device_.IsPlaying(voice_));
  EXPECT_FALSE(device_.IsPaused(voice_));
}

TEST_F(MixerTest, PlayRestartsAndANewClipStops) {
  device_.SetClip(voice_, &music_);
  device_.Play(voice_);
  device_.Update(1.0);
  device_.Play(voice_);
  EXPECT_DOUBLE_EQ(device_.Position(voice_), 0.0);
  device_.SetClip(voice_, &click_);
  EXPECT_FALSE(device_.IsPlaying(voice_));
  device_.SetClip(voice_, nullptr);
  device_.Play(voice_);
  EXPECT_FALSE(device_.IsPlaying(voice_));
}

TEST_F(MixerTest, OneShotsOverlapAndFollowMuteWhileTheyPlay) {
  device_.SetVolume(voice_, 0.8f);
  device_.PlayOneShot(voice_, click_, 1.0f);
  device_.Update(0.2);
  device_.PlayOneShot(voice_, click_, 0.5f);
  ASSERT_EQ(device_.OneShots().size(), 2u);
  EXPECT_FALSE(device_.IsPlaying(voice_));  // one-shots are not the voice's own clip

  // Muting silences both without ending them; they keep moving on.
  device_.SetMuted(voice_, true);
  device_.Update(0.1);
  auto shots = device_.OneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].gain, 0.0f);
  EXPECT_EQ(shots[1].gain, 0.0f);
  EXPECT_DOUBLE_EQ(shots[0].position, 0.3);

  // Unmuting makes them heard again at once, at the voice's volume times their scale.
  device_.SetMuted(voice_, false);
  shots = device_.OneShots();
  EXPECT_FLOAT_EQ(shots[0].gain, 0.8f);
  EXPECT_FLOAT_EQ(shots[1].gain, 0.4f);

  // Each ends after its own length.
  device_.Update(0.25);
  ASSERT_EQ(device_.OneShots().size(), 1u);
  EXPECT_EQ(device_.OneShots()[0].clip, &click_);
  device_.Update(0.2);
  EXPECT_TRUE(device_.OneShots().empty());
}

TEST_F(MixerTest, AOneShotStartedUnderMuteIsSilentButPlays) {
  device_.SetMuted(voice_, true);
  device_.PlayOneShot(voice_, click_, 1.0f);
  ASSERT_EQ(device_.OneShots().size(), 1u);
  EXPECT_EQ(device_.OneShots()[0].gain, 0.0f);
  device_.Update(0.6);
  EXPECT_TRUE(device_.OneShots().empty());
}

TEST_F(MixerTest, StoppingAVoiceEndsItsOneShotsOnly) {
  const VoiceId other = device_.CreateVoice();
  device_.PlayOneShot(voice_, click_, 1.0f);
  device_.PlayOneShot(other, click_, 1.0f);
  device_.Stop(voice_);
  ASSERT_EQ(device_.OneShots().size(), 1u);
  EXPECT_EQ(device_.OneShots()[0].voice, other);
}

// Below the ceiling the mix is each clip times its gain, mono heard in both ears, stereo kept
// apart; the positions move on by what was rendered, and a clip that does not loop falls silent
// at its end.
TEST_F(MixerTest, RenderAddsEachSoundAtItsGainAndMovesItOn) {
  const AudioClip mono("mono", 1, 1000, {8192, 16384, -8192, 0});
  // Left 4096, right -4096 in every frame.
  const AudioClip split("split", 2, 1000, [] {
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < 6; ++frame) samples.insert(samples.end(), {4096, -4096});
    return samples;
  }());
  device_.SetClip(voice_, &split);
  device_.Play(voice_);
  device_.PlayOneShot(voice_, mono, 0.5f);
  std::vector<float> out(2 * 5);
  device_.Render(out, 1000);
  const float expected[][2] = {{0.25f, 0.0f}, {0.375f, 0.125f}, {0.0f, -0.25f}, {0.125f, -0.125f}, {0.125f, -0.125f}};
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_NEAR(out[2 * frame], expected[frame][0], 1e-4f) << "frame " << frame;
    EXPECT_NEAR(out[2 * frame + 1], expected[frame][1], 1e-4f) << "frame " << frame;
  }
  EXPECT_DOUBLE_EQ(device_.Position(voice_), 0.005);
  EXPECT_TRUE(device_.OneShots().empty());
}

// However many loud sounds start together, the limiter keeps the output within full scale, and
// it turns them down rather than off.
TEST_F(MixerTest, ThirtyTwoFullScaleClipsStartedAtOnceStayWithinFullScale) {
  std::vector<std::int16_t> square(44100);
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? -32767 : 32767;
  const AudioClip loud("loud", 1, 44100, std::move(square));
  for (int i = 0; i < 32; ++i) device_.PlayOneShot(voice_, loud, 1.0f);
  float peak = 0;
  std::vector<float> out(2 * 512);
  for (int block = 0; block < 90; ++block) {
    device_.Render(out, 44100);
    for (const float s : out) peak = std::max(peak, std::abs(s));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
  EXPECT_TRUE(device_.OneShots().empty());
}

}  // namespace
}  // namespace engine
