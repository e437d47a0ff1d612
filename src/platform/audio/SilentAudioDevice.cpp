/*
 * Models playback without producing any sound: voices and one-shots change state and position, but
 * no samples are read. Time passes only through Update, so the same calls with the same elapsed
 * times give the same results. One-shots refer to their voice by id and take its volume and mute
 * whenever their gain is asked for. A voice gets to Playing only with a clip set, and Update
 * depends on that.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

VoiceId SilentAudioDevice::CreateVoice() {
  // Counting starts at 1, leaving 0 free to mean no voice.
  const VoiceId id = nextVoice_++;
  voices_[id] = Voice{};
  return id;
}

void SilentAudioDevice::DestroyVoice(VoiceId voice) {
  // Removes the voice's one-shots along with it, so none is left referring to a forgotten id.
  StopOneShots(voice);
  voices_.erase(voice);
}

void SilentAudioDevice::SetClip(VoiceId voice, const AudioClip* clip) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  // A playing voice must have a clip, and the new one may be null, so the voice cannot go on
  // playing.
  v->state = State::Stopped;
  v->position = 0;
}

void SilentAudioDevice::SetLooping(VoiceId voice, bool looping) {
  if (Voice* v = Find(voice)) v->looping = looping;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioDevice::SetMuted(VoiceId voice, bool muted) {
  if (Voice* v = Find(voice)) v->muted = muted;
}

void SilentAudioDevice::Play(VoiceId voice) {
  Voice* v = Find(voice);
  // Refusing a voice with no clip is what lets Update read the clip's length unchecked.
  if (!v || !v->clip) return;
  v->state = State::Playing;
  v->position = 0;
  SetOneShotsPaused(voice, false);
}

void SilentAudioDevice::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->state == State::Playing) v->state = State::Paused;
  SetOneShotsPaused(voice, true);
}

void SilentAudioDevice::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // Only a paused voice goes on; a stopped one needs Play.
  if (v->state == State::Paused) v->state = State::Playing;
  SetOneShotsPaused(voice, false);
}

void SilentAudioDevice::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->state = State::Stopped;
  v->position = 0;
  StopOneShots(voice);
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::Playing;
}

void SilentAudioDevice::PlayOneShot(VoiceId voice, const AudioClip& clip, float volumeScale) {
  if (!Find(voice)) return;
  // Holds the clip's address, so the clip must live until the one-shot is gone.
  shots_.push_back({voice, &clip, std::max(volumeScale, 0.0f), 0, false});
}

void SilentAudioDevice::Update(double elapsedSeconds) {
  // A negative step counts as zero, so positions never run backwards.
  const double dt = std::max(elapsedSeconds, 0.0);
  for (auto& [id, v] : voices_) {
    if (v.state != State::Playing) continue;
    const double length = v.clip->Length();
    v.position += dt;
    if (v.position < length) continue;
    if (v.looping && length > 0) {
      // Keeps the overshoot: a 2 s clip at 1.5 s, moved on by 1 s, lands at 0.5 s.
      v.position = std::fmod(v.position, length);
    } else {
      v.state = State::Stopped;
      v.position = 0;
    }
  }
  for (Shot& shot : shots_) {
    if (!shot.paused) shot.position += dt;
  }
  // Runs after the move, so a one-shot that reaches its end in this step is gone when Update
  // returns.
  std::erase_if(shots_, [](const Shot& shot) { return shot.position >= shot.clip->Length(); });
}

bool SilentAudioDevice::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::Paused;
}

double SilentAudioDevice::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

float SilentAudioDevice::Gain(VoiceId voice) const {
  const Voice* v = Find(voice);
  return (!v || v->muted) ? 0.0f : v->volume;
}

std::vector<SilentAudioDevice::OneShot> SilentAudioDevice::OneShots() const {
  std::vector<OneShot> out;
  for (const Shot& shot : shots_) {
    // Gain is worked out at the time of the call: volume 0.5 and scale 0.5 report 0.25, or 0 while
    // muted.
    out.push_back({shot.voice, shot.clip, shot.position, Gain(shot.voice) * shot.volumeScale, shot.paused});
  }
  return out;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void SilentAudioDevice::StopOneShots(VoiceId voice) {
  std::erase_if(shots_, [voice](const Shot& shot) { return shot.voice == voice; });
}

void SilentAudioDevice::SetOneShotsPaused(VoiceId voice, bool paused) {
  for (Shot& shot : shots_) {
    if (shot.voice == voice) shot.paused = paused;
  }
}

}  // namespace engine
