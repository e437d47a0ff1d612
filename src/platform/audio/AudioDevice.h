#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// A voice is one playing slot: it holds a clip, a loop flag, a volume and a mute flag, and moves
// between stopped, playing and paused. Ids are never reused; 0 is no voice. Operations on an
// unknown id do nothing.
using VoiceId = std::uint32_t;

// The sound backend. Audio sources (components) own voices; the world calls `Update` once per
// frame. Clips are referenced, not copied: a clip given to a voice or a one-shot must outlive it
// (the clip library keeps them for the run).
//
// One-shots are extra sounds started on a voice that overlap whatever it already plays. They take
// the voice's volume and mute when they start and keep following both while they play, so muting
// a voice silences its one-shots without ending them and unmuting makes them heard again at once.
// Stopping or pausing a voice stops or pauses its one-shots too; `IsPlaying` reports the voice's
// own clip only.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual VoiceId CreateVoice() = 0;
  // Stops the voice and its one-shots and forgets it.
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Changing the clip stops the voice; null leaves it with no clip (then `Play` does nothing).
  virtual void SetClip(VoiceId voice, const AudioClip* clip) = 0;
  virtual void SetLooping(VoiceId voice, bool looping) = 0;
  // 0..1, clamped.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMuted(VoiceId voice, bool muted) = 0;

  // Plays the clip from its start, whatever the voice's state.
  virtual void Play(VoiceId voice) = 0;
  // Playing -> paused, keeping the position; otherwise nothing.
  virtual void Pause(VoiceId voice) = 0;
  // Paused -> playing from where it paused; otherwise nothing.
  virtual void Resume(VoiceId voice) = 0;
  // Playing or paused -> stopped; the next `Play` starts from the beginning.
  virtual void Stop(VoiceId voice) = 0;
  // True while the voice's clip plays (not while paused, and not for one-shots). A clip that is
  // not looping stops by itself when it reaches its end.
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // Plays `clip` once on top of what the voice plays, at the voice's volume times `volumeScale`.
  virtual void PlayOneShot(VoiceId voice, const AudioClip& clip, float volumeScale) = 0;

  // Once per frame: `elapsedSeconds` is the real time since the last call. Reaps finished
  // one-shots; a device without its own clock also advances its voices by it.
  virtual void Update(double elapsedSeconds) = 0;
};

}  // namespace engine
