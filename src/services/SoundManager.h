#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "services/SoundClip.h"

namespace engine {
class AudioSource;
}

namespace brelloq {

// Sound effects on one source and looping background music on another, and the player's two
// on/off settings, kept in the preferences store and applied by muting the sources.
class SoundManager : public engine::Component {
 public:
  // Preferences keys: 0 = off, any other value = on; only 0 and 1 are written.
  static constexpr const char* Sound_PPK = "SOUND_KEY";
  static constexpr const char* Music_PPK = "MUSIC_KEY";
  // Every fade-in ends here, not at 1.
  static constexpr float kMusicVolume = 0.3f;

  // --- authored ---
  engine::AudioSource* soundSource = nullptr;  // one-shots, overlapping
  engine::AudioSource* musicSource = nullptr;  // the background music, looping
  SoundClip background;
  SoundClip button;
  SoundClip jump;
  SoundClip normalBreakStack;
  SoundClip immortalBreakStack;
  SoundClip passedLevel;
  SoundClip playerDied;

  bool IsSoundOff() const;
  bool IsMusicOff() const;

  // Plays once over whatever still plays; the source's mute silences it.
  void PlayOneSound(const SoundClip& clip);
  // Restarts the music from its beginning with a fade-in of `volumeUpTime` seconds, unless music
  // is off. Any fade still running ends, so a pending stop no longer stops the new music.
  void PlayMusic(const SoundClip& clip, float volumeUpTime);
  void PauseMusic();
  void ResumeMusic();
  // Fades out over `volumeDownTime` seconds, then stops.
  void StopMusic(float volumeDownTime);
  // A toggle only mutes or unmutes: it never starts, stops or fades the music.
  void ToggleSound();
  void ToggleMusic();

 protected:
  void Start() override;

 private:
  engine::Task CRVolumeUp(float time);
  engine::Task CRVolumeDown(float time);
  void TraceMusic(const char* op) const;
};

}  // namespace brelloq
