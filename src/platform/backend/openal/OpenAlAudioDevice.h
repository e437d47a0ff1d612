#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Sound through OpenAL Soft: one buffer per clip (made on first use, kept for the run), one
// source per voice, and a small pool of sources shared by the one-shots. Every source is
// listener-relative at the origin, so nothing is positioned in space.
class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output device. Null, with `reason` saying why, when none can be opened;
  // the caller then falls back to the headless device.
  static std::unique_ptr<OpenAlAudioDevice> Create(std::string& reason);

  OpenAlAudioDevice() = default;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;
  ~OpenAlAudioDevice() override;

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

 private:
  struct Voice {
    ALuint source = 0;
    float volume = 1;
    bool muted = false;
  };

  struct Shot {
    ALuint source;
    VoiceId voice;
    float volumeScale;
  };

  bool Open(std::string& reason);
  ALuint MakeSource();
  ALuint BufferFor(const AudioClip& clip);
  ALuint TakeShotSource();
  void ApplyGain(VoiceId voice);
  void EndShots(VoiceId voice);
  static ALint StateOf(ALuint source);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::map<VoiceId, Voice> voices_;
  std::vector<Shot> shots_;  // oldest first; playing or paused
  std::vector<ALuint> idleShotSources_;
  std::size_t shotSourceCount_ = 0;
  std::unordered_map<std::uint64_t, ALuint> buffers_;  // by clip id
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
