/*
 * Tracks voices in a map and one-shots in a list that refers back to them by voice id, with play
 * positions held in seconds so they do not depend on the output rate. Render sums whatever is
 * playing, limits the sum and then moves the positions on. Update moves the same positions without
 * mixing, so a given stretch of time must go through one or the other, not both. A voice can be
 * Playing only with a clip set, which lets the mixing and advancing code use the clip pointer
 * unchecked.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

VoiceId Mixer::CreateVoice() {
  const VoiceId id = nextVoice_++;
  voices_[id] = Voice{};
  return id;
}

void Mixer::DestroyVoice(VoiceId voice) {
  StopOneShots(voice);
  voices_.erase(voice);
}

void Mixer::SetClip(VoiceId voice, const AudioClip* clip) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  // Stopping here upholds the rule that a playing voice has a clip, since the new one may be null.
  v->state = State::Stopped;
  v->position = 0;
}

void Mixer::SetLooping(VoiceId voice, bool looping) {
  if (Voice* v = Find(voice)) v->looping = looping;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetMuted(VoiceId voice, bool muted) {
  if (Voice* v = Find(voice)) v->muted = muted;
}

void Mixer::Play(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !v->clip) return;
  v->state = State::Playing;
  v->position = 0;
  // One-shots held by an earlier Pause go on as well.
  SetOneShotsPaused(voice, false);
}

void Mixer::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->state == State::Playing) v->state = State::Paused;
  // Applies whatever the voice's own state, so one-shots over a stopped voice are held too.
  SetOneShotsPaused(voice, true);
}

void Mixer::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->state == State::Paused) v->state = State::Playing;
  SetOneShotsPaused(voice, false);
}

void Mixer::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->state = State::Stopped;
  v->position = 0;
  StopOneShots(voice);
}

bool Mixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::Playing;
}

void Mixer::PlayOneShot(VoiceId voice, const AudioClip& clip, float volumeScale) {
  if (!Find(voice)) return;
  // The scale is bounded below only and may exceed 1. It is stored apart from the voice's volume
  // so that later volume and mute changes still take effect.
  shots_.push_back({voice, &clip, std::max(volumeScale, 0.0f), 0, false});
}

void Mixer::Update(double elapsedSeconds) { Advance(elapsedSeconds); }

namespace {

// The clip's sound at `seconds` into it, linearly between its samples, as -1..1 in each channel.
void SampleAt(const AudioClip& clip, double seconds, float& left, float& right) {
  constexpr float kScale = 1.0f / 32768.0f;
  // At 10 frames per second, 0.25 s gives 2.5: halfway between frames 2 and 3. The caller must
  // keep the time below the clip's length.
  const double at = seconds * clip.SampleRate();
  const auto frame = static_cast<std::size_t>(at);
  const auto fraction = static_cast<float>(at - static_cast<double>(frame));
  const std::size_t frames = clip.FrameCount();
  // The last frame has no successor, so it is blended with itself.
  const std::size_t next = frame + 1 < frames ? frame + 1 : frame;
  const std::int16_t* samples = clip.Samples().data();
  const auto channel = [&](std::size_t c) {
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const float a = samples[frame * channels + c];
    const float b = samples[next * channels + c];
    return (a + (b - a) * fraction) * kScale;
  };
  left = channel(0);
  right = clip.Channels() == 2 ? channel(1) : left;
}

// Adds `gain` x the clip from `start` seconds into it over the frames of `out`; a looping clip
// wraps at its end, one that does not loop stops there.
void MixClip(const AudioClip& clip, double start, bool looping, float gain, std::span<float> out, int sampleRate) {
  const double length = clip.Length();
  // Leaving on a zero length also keeps fmod below from getting a zero divisor.
  if (gain <= 0 || length <= 0) return;
  const double step = 1.0 / sampleRate;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    // Computed from the frame index each time, so rounding errors do not pile up across the
    // buffer.
    double at = start + static_cast<double>(i / 2) * step;
    if (at >= length) {
      if (!looping) return;
      at = std::fmod(at, length);
    }
    float left = 0;
    float right = 0;
    SampleAt(clip, at, left, right);
    out[i] += gain * left;
    out[i + 1] += gain * right;
  }
}

}  // namespace

void Mixer::Render(std::span<float> out, int sampleRate) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (sampleRate <= 0) return;
  for (const auto& [id, v] : voices_) {
    if (v.state == State::Playing) MixClip(*v.clip, v.position, v.looping, Gain(id), out, sampleRate);
  }
  for (const Shot& shot : shots_) {
    // Gain is looked up on every render, which is how a one-shot follows its voice's volume and
    // mute.
    if (!shot.paused) MixClip(*shot.clip, shot.position, false, Gain(shot.voice) * shot.volumeScale, out, sampleRate);
  }
  // Must run on the finished sum, since sounds that are quiet alone can exceed the ceiling
  // together.
  limiter_.Process(out, sampleRate);
  // Comes after mixing, so the next call starts where this one ended: 960 floats at 48000 are 480
  // frames, or 0.01 s.
  Advance(static_cast<double>(out.size() / 2) / sampleRate);
}

void Mixer::Advance(double seconds) {
  const double dt = std::max(seconds, 0.0);
  for (auto& [id, v] : voices_) {
    if (v.state != State::Playing) continue;
    const double length = v.clip->Length();
    v.position += dt;
    if (v.position < length) continue;
    if (v.looping && length > 0) {
      // With a length of 2 s, 1.9 + 0.3 = 2.2 wraps to 0.2. The remainder also copes with a step
      // longer than the whole clip.
      v.position = std::fmod(v.position, length);
    } else {
      // A looping clip of zero length ends here too, as it has nothing to wrap around.
      v.state = State::Stopped;
      v.position = 0;
    }
  }
  for (Shot& shot : shots_) {
    if (!shot.paused) shot.position += dt;
  }
  std::erase_if(shots_, [](const Shot& shot) { return shot.position >= shot.clip->Length(); });
}

bool Mixer::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::Paused;
}

double Mixer::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

float Mixer::Gain(VoiceId voice) const {
  const Voice* v = Find(voice);
  // An unknown voice counts as silent.
  return (!v || v->muted) ? 0.0f : v->volume;
}

std::vector<Mixer::OneShot> Mixer::OneShots() const {
  std::vector<OneShot> out;
  for (const Shot& shot : shots_) {
    out.push_back({shot.voice, shot.clip, shot.position, Gain(shot.voice) * shot.volumeScale, shot.paused});
  }
  return out;
}

// Null for an unknown id, which the callers turn into doing nothing. Map entries stay put, so the
// pointer holds until that voice is erased.
Mixer::Voice* Mixer::Find(VoiceId voice) {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void Mixer::StopOneShots(VoiceId voice) {
  std::erase_if(shots_, [voice](const Shot& shot) { return shot.voice == voice; });
}

void Mixer::SetOneShotsPaused(VoiceId voice, bool paused) {
  for (Shot& shot : shots_) {
    if (shot.voice == voice) shot.paused = paused;
  }
}

}  // namespace engine
