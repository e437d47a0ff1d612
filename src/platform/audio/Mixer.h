#pragma once

#include <map>
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Limiter.h"

namespace engine {

// The game's own mixer: it keeps every voice's and one-shot's state and mixes them into stereo
// through a limiter, so every backend sounds alike and no number of overlapping sounds clips.
//
// Its clock is whoever drives it. Left as it is, it is the device with no sound: `Update` moves
// play positions by the elapsed time, so a clip that is not looping ends when its length has
// passed (deterministic: tests, replays, and whenever no sound device can be opened). A backend
// that plays the sound overrides `Update` and moves the positions by what `Render` mixes instead.
class Mixer : public AudioDevice {
 public:
  // A one-shot that is still playing, as seen by tests.
  struct OneShot {
    VoiceId voice;
    const AudioClip* clip;
    double position;  // seconds into the clip
    float gain;       // what would be heard: the voice's volume times the scale, 0 while muted
    bool paused;
  };

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, const AudioClip* clip) override;
  void SetLooping(VoiceId voice, bool looping) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMuted(VoiceId voice, bool muted) override;
  void Play(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void PlayOneShot(VoiceId voice, const AudioClip& clip, float volumeScale) override;
  void Update(double elapsedSeconds) override;

  // Mixes the next `out.size() / 2` frames of interleaved stereo at `sampleRate` frames per
  // second, limited to within full scale, and moves every position past them.
  void Render(std::span<float> out, int sampleRate);

  bool IsPaused(VoiceId voice) const;
  // Seconds into the voice's clip; 0 when stopped.
  double Position(VoiceId voice) const;
  // The voice's audible gain: its volume, or 0 while muted.
  float Gain(VoiceId voice) const;
  std::vector<OneShot> OneShots() const;

 private:
  enum class State { Stopped, Playing, Paused };

  struct Voice {
    const AudioClip* clip = nullptr;
    bool looping = false;
    float volume = 1;
    bool muted = false;
    State state = State::Stopped;
    double position = 0;
  };

  struct Shot {
    VoiceId voice;
    const AudioClip* clip;
    float volumeScale;
    double position;
    bool paused;
  };

  // Moves every playing position on by `seconds`, ending clips and one-shots that reach their end.
  void Advance(double seconds);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void StopOneShots(VoiceId voice);
  void SetOneShotsPaused(VoiceId voice, bool paused);

  std::map<VoiceId, Voice> voices_;
  std::vector<Shot> shots_;
  VoiceId nextVoice_ = 1;
  Limiter limiter_;
};

}  // namespace engine
