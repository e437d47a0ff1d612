/*
 * Keeps a source's settings in its own fields and mirrors them to a device voice once there is
 * one. Play and PlayOneShot create that voice through Voice(); the other controls act only if it
 * already exists. A nonzero voice_ implies a device was found, which is why Device() is then used
 * without a null check.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"

namespace engine {

AudioDevice* AudioSource::Device() const { return world().platform().audio; }

VoiceId AudioSource::Voice() {
  if (voice_ != 0) return voice_;
  AudioDevice* device = Device();
  if (!device) return 0;
  voice_ = device->CreateVoice();
  // A fresh voice knows nothing of earlier setter calls, so all four settings are replayed before
  // anything plays.
  device->SetClip(voice_, clip_);
  device->SetLooping(voice_, loop_);
  device->SetVolume(voice_, volume_);
  device->SetMuted(voice_, mute_);
  return voice_;
}

void AudioSource::SetClip(const AudioClip* clip) {
  clip_ = clip;
  if (voice_ != 0) Device()->SetClip(voice_, clip_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0) Device()->SetLooping(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) Device()->SetVolume(voice_, volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) Device()->SetMuted(voice_, mute_);
}

void AudioSource::Play() {
  if (const VoiceId voice = Voice()) Device()->Play(voice);
}

void AudioSource::Pause() {
  if (voice_ != 0) Device()->Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ != 0) Device()->Resume(voice_);
}

void AudioSource::Stop() {
  if (voice_ != 0) Device()->Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && Device()->IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // Emitted before the voice is sought, so the trace is the same with no audio device.
  world().trace().Emit("sound", [&]() -> Trace::Fields { return {{"clip", clip.Name()}}; });
  if (const VoiceId voice = Voice()) Device()->PlayOneShot(voice, clip, volumeScale);
}

void AudioSource::OnDestroy() {
  if (voice_ != 0) Device()->DestroyVoice(voice_);
  // Zeroing the id keeps later calls from using the destroyed voice.
  voice_ = 0;
}

}  // namespace engine
