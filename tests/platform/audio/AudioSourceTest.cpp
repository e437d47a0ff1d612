/*
 * Plays sounds through an AudioSource component and checks the outcome on the Mixer behind it. The
 * fixture hands the mixer to the world as its audio service. Tests call the source, move time on
 * with the device's Update, and read isPlaying, the list of running one-shots or the "sound" lines
 * of the trace.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/PlatformServices.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine::testing {
namespace {

// Clips at 1000 samples per second: their length in seconds is their sample count / 1000.
AudioClip Clip(const char* name, int samples) {
  // The samples are all zero: these tests depend on how long a clip lasts, not on how it sounds.
  return AudioClip(name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(samples)));
}

class AudioSourceTest : public WorldTest {
 protected:
  void SetUp() override {
    services_.audio = &device_;
    world->SetPlatform(services_);
    ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
  }

  Mixer device_;
  PlatformServices services_;
  const AudioClip music_ = Clip("background", 2000);  // 2 s
  const AudioClip click_ = Clip("button", 500);       // 0.5 s
  // Made while the fixture is constructed, before SetUp runs, so the source exists before the
  // world has its audio device.
  AudioSource& source_ = world->CreateGameObject("sound").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, SettingsMadeBeforePlayingReachTheDevice) {
  source_.SetClip(&music_);
  source_.SetLoop(true);
  source_.SetVolume(1.5f);
  // Volume is capped at full: 1.5 reads back as 1.0.
  EXPECT_EQ(source_.volume(), 1.0f);
  source_.SetVolume(0.3f);
  source_.Play();
  device_.Update(3.0);  // past the clip's end: only a looping voice still plays
  EXPECT_TRUE(source_.isPlaying());
  source_.PlayOneShot(click_);
  ASSERT_EQ(device_.OneShots().size(), 1u);
  EXPECT_FLOAT_EQ(device_.OneShots()[0].gain, 0.3f);
}

TEST_F(AudioSourceTest, PauseUnPauseAndStopMoveTheClipBetweenItsStates) {
  source_.SetClip(&music_);
  source_.Play();
  device_.Update(0.5);
  source_.Pause();
  EXPECT_FALSE(source_.isPlaying());
  source_.UnPause();
  EXPECT_TRUE(source_.isPlaying());
  device_.Update(1.0);
  EXPECT_TRUE(source_.isPlaying());
  device_.Update(0.6);  // 2.1 s played in all: the clip has ended
  EXPECT_FALSE(source_.isPlaying());

  // Stop on a paused clip gives up its place, so the UnPause after it has nothing to resume.
  source_.Play();
  source_.Pause();
  source_.Stop();
  source_.UnPause();
  EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesRunningOneShotsAndEachOneShotIsTraced) {
  source_.PlayOneShot(click_);
  source_.SetMute(true);
  source_.PlayOneShot(click_, 0.5f);
  ASSERT_EQ(device_.OneShots().size(), 2u);
  EXPECT_EQ(device_.OneShots()[0].gain, 0.0f);
  source_.SetMute(false);
  EXPECT_FLOAT_EQ(device_.OneShots()[0].gain, 1.0f);
  // Gain is the source's volume times the shot's own scale, here 1.0 * 0.5, even for a shot
  // started under mute.
  EXPECT_FLOAT_EQ(device_.OneShots()[1].gain, 0.5f);

  const auto sounds = ReadTrace(dir.File("trace.jsonl"), "sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["clip"], "button");
  EXPECT_EQ(sounds[1]["clip"], "button");
}

TEST_F(AudioSourceTest, DestroyingTheSourceEndsItsSounds) {
  source_.SetClip(&music_);
  source_.Play();
  source_.PlayOneShot(click_);
  // From here on only the device is asked, because source_ refers to a destroyed component.
  world->Destroy(source_.gameObject());
  EXPECT_TRUE(device_.OneShots().empty());
}

}  // namespace
}  // namespace engine::testing
