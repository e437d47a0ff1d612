/*
 * Checks how the sound manager keeps its on/off settings, fades the music and plays short sounds.
 * Settings are read back from the preferences, the music from its audio source, and the order of
 * operations from the trace. Time moves only through Frames, 0.1 s a step, so a fade of 0.5 s is
 * over within six frames. Tests that need stored settings write them before the first frame,
 * because that is when the manager takes them up.
 */
#include <gmock/gmock.h>

#include "ServicesFixture.h"

namespace brelloq::testing {
namespace {

using ::testing::ElementsAre;

class SoundManagerTest : public ServicesTest {
 protected:
  engine::PlayerPrefs& Prefs() { return world->prefs(); }
};

TEST_F(SoundManagerTest, FirstRunWritesBothKeysAsOneAndLeavesBothSourcesUnmuted) {
  // The data folder is new for each test, so neither key exists until the first frame writes it.
  ASSERT_FALSE(Prefs().HasKey(SoundManager::Sound_PPK));
  ASSERT_FALSE(Prefs().HasKey(SoundManager::Music_PPK));
  Frames(1);
  // The fallback of -1 is neither on nor off, so a key that was not written fails here.
  EXPECT_EQ(Prefs().GetInt("SOUND_KEY", -1), 1);
  EXPECT_EQ(Prefs().GetInt("MUSIC_KEY", -1), 1);
  EXPECT_FALSE(Sound().soundSource->mute());
  EXPECT_FALSE(Music().mute());
}

TEST_F(SoundManagerTest, AnyStoredValueButZeroIsOnAndTogglesOnlyMuteWritingZeroOrOne) {
  Prefs().SetInt("SOUND_KEY", 2);
  Prefs().SetInt("MUSIC_KEY", 0);
  Frames(1);
  EXPECT_FALSE(Sound().IsSoundOff());
  EXPECT_FALSE(Sound().soundSource->mute());
  EXPECT_EQ(Prefs().GetInt("SOUND_KEY"), 2);  // present, so not rewritten
  EXPECT_TRUE(Sound().IsMusicOff());
  EXPECT_TRUE(Music().mute());

  // On was stored as 2, and the toggle still goes to 0; from 0 the music toggle below goes to 1.
  Sound().ToggleSound();
  EXPECT_EQ(Prefs().GetInt("SOUND_KEY", -1), 0);
  EXPECT_TRUE(Sound().soundSource->mute());
  Sound().ToggleMusic();
  EXPECT_EQ(Prefs().GetInt("MUSIC_KEY", -1), 1);
  EXPECT_FALSE(Music().mute());
  EXPECT_FALSE(Music().isPlaying());  // turning music on starts nothing

  Sound().PlayMusic(Sound().background, 0.5f);
  Sound().ToggleMusic();
  EXPECT_TRUE(Music().mute());
  EXPECT_TRUE(Music().isPlaying());  // turning it off only mutes
}

TEST_F(SoundManagerTest, PlayMusicWithMusicOffChangesNothing) {
  Prefs().SetInt("MUSIC_KEY", 0);
  Frames(1);
  const engine::AudioClip other("other", 1, 1000, std::vector<std::int16_t>(100));
  // This clip and volume differ from what PlayMusic would set, so any change it made would show.
  Music().SetClip(&other);
  Music().SetVolume(0.7f);
  Sound().PlayMusic(Sound().background, 0.5f);
  // Leaves a fade time to move the volume, had one been started.
  Frames(3);
  EXPECT_EQ(Music().clip(), &other);
  EXPECT_EQ(Music().volume(), 0.7f);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Music().loop());
  EXPECT_TRUE(Traced("music").empty());
}

// The fade counts the frames' elapsed time from the frame of the call on.
TEST_F(SoundManagerTest, FadeInReachesExactlyTheMusicVolumeOnTheFrameItsTimeIsUpAndNeverPassesIt) {
  Frames(1);
  Sound().PlayMusic(Sound().background, 0.5f);
  EXPECT_EQ(Music().clip(), &music);
  EXPECT_TRUE(Music().loop());
  EXPECT_TRUE(Music().isPlaying());
  // The frame of the call counts already: the sum starts at 0.1 and reaches 0.5 after four more
  // frames, so the loop's fifth pass is the first to expect full volume.
  float summed = world->time().deltaTime;
  bool reached = false;
  for (int frame = 0; frame < 10; ++frame) {
    if (summed >= 0.5f && !reached) {
      EXPECT_EQ(Music().volume(), SoundManager::kMusicVolume) << "summed " << summed;
      reached = true;
    } else if (!reached) {
      EXPECT_LT(Music().volume(), SoundManager::kMusicVolume) << "summed " << summed;
    }
    EXPECT_LE(Music().volume(), 0.3f);
    Frames(1);
    summed += world->time().deltaTime;
  }
  EXPECT_TRUE(reached);
  EXPECT_EQ(Music().volume(), 0.3f);
  EXPECT_THAT(TracedField("music", "clip"), ElementsAre("background"));
}

TEST_F(SoundManagerTest, StopOnAPausedSourceFadesItAndStopsItSoResumePlaysNothing) {
  Frames(1);
  Sound().PlayMusic(Sound().background, 0.5f);
  // Six frames are 0.6 s, longer than the fade-in, so the fade-out starts from the full 0.3.
  Frames(6);
  Sound().PauseMusic();
  Sound().StopMusic(0.5f);
  Frames(2);
  EXPECT_GT(Music().volume(), 0.0f);
  EXPECT_LT(Music().volume(), 0.3f);
  EXPECT_FALSE(Music().isPlaying());
  // With the two frames before, 0.7 s have passed since the stop, more than its 0.5 s.
  Frames(5);
  EXPECT_EQ(Music().volume(), 0.0f);
  Sound().ResumeMusic();
  Frames(1);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_THAT(TracedField("music", "op"), ElementsAre("play", "pause", "stop", "resume"));
}

// Our choice for the case the fade-out has not ended yet: the new music wins.
TEST_F(SoundManagerTest, PlayMusicDuringAFadeOutDropsThePendingStop) {
  Frames(1);
  Sound().PlayMusic(Sound().background, 0.5f);
  Frames(6);
  Sound().StopMusic(0.5f);
  Frames(2);
  Sound().PlayMusic(Sound().background, 0.5f);
  // Runs past the end of both the old fade-out and the new fade-in, so a stop still pending would
  // have silenced the music by now.
  Frames(10);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().volume(), 0.3f);
  // No "stop" appears although StopMusic was called: it is traced when the fade-out completes, not
  // when it is asked for.
  EXPECT_THAT(TracedField("music", "op"), ElementsAre("play", "play"));
}

// A clip whose file failed to load is left out instead of crashing the game.
TEST_F(SoundManagerTest, PlayOneSoundOverlapsWhatPlaysAndSkipsAMissingClip) {
  Frames(1);
  // 300 samples at 1000 per second last 0.3 s, and no frame passes between the two calls, so the
  // second sound starts on top of the first.
  const engine::AudioClip jump("jump", 1, 1000, std::vector<std::int16_t>(300));
  Sound().jump.audioClip = &jump;
  Sound().PlayOneSound(Sound().jump);
  Sound().PlayOneSound(Sound().jump);
  Sound().PlayOneSound(SoundClip{});
  EXPECT_EQ(backend.audio().OneShots().size(), 2u);
  EXPECT_THAT(TracedField("sound", "clip"), ElementsAre("jump", "jump"));
}

}  // namespace
}  // namespace brelloq::testing
