#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// A component that plays clips through the platform's audio device: its own clip (optionally
// looping) and one-shots that overlap it. Settings made before the source first plays are kept
// and handed to the device when its voice is made. The clip must outlive the source (clips come
// from the clip library, which lives for the run).
class AudioSource : public Component {
 public:
  const AudioClip* clip() const { return clip_; }
  // Changing the clip stops what the source plays.
  void SetClip(const AudioClip* clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // 0..1, clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Silences the clip and the one-shots without stopping them.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the clip from its start.
  void Play();
  // Pauses where it is; UnPause goes on from there. Neither does anything to a stopped source.
  void Pause();
  void UnPause();
  void Stop();
  // True while the clip plays (not while paused, and not for one-shots).
  bool isPlaying() const;

  // Plays `clip` once over whatever plays, at the source's volume times `volumeScale`.
  // Traced as `sound` {"clip"}.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

 protected:
  void OnDestroy() override;

 private:
  AudioDevice* Device() const;
  // The device's voice, made on first use; 0 when there is no device.
  VoiceId Voice();

  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
