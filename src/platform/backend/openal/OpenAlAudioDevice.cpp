#include "platform/backend/openal/OpenAlAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {

// Enough for a burst of overlapping effects; past it the oldest one-shot gives up its source.
constexpr std::size_t kMaxShotSources = 16;

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Create(std::string& reason) {
  auto device = std::make_unique<OpenAlAudioDevice>();
  if (!device->Open(reason)) return nullptr;
  return device;
}

bool OpenAlAudioDevice::Open(std::string& reason) {
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    reason = "OpenAL found no sound device to open";
    return false;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
    reason = "OpenAL could not create a context on the sound device";
    return false;
  }
  alGetError();
  return true;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  if (context_) {
    for (const auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
    for (const Shot& shot : shots_) alDeleteSources(1, &shot.source);
    for (const ALuint source : idleShotSources_) alDeleteSources(1, &source);
    for (const auto& [clipId, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

ALuint OpenAlAudioDevice::MakeSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  return source;
}

ALuint OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
  if (const auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const auto& samples = clip.Samples();
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
               clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.Id()] = buffer;
  return buffer;
}

ALint OpenAlAudioDevice::StateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
  const VoiceId id = nextVoice_++;
  voices_[id] = Voice{MakeSource()};
  return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  EndShots(voice);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlAudioDevice::SetClip(VoiceId voice, const AudioClip* clip) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const ALuint source = it->second.source;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(*clip)) : 0);
}

void OpenAlAudioDevice::SetLooping(VoiceId voice, bool looping) {
  if (const auto it = voices_.find(voice); it != voices_.end()) {
    alSourcei(it->second.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (const auto it = voices_.find(voice); it != voices_.end()) {
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain(voice);
  }
}

void OpenAlAudioDevice::SetMuted(VoiceId voice, bool muted) {
  if (const auto it = voices_.find(voice); it != voices_.end()) {
    it->second.muted = muted;
    ApplyGain(voice);
  }
}

void OpenAlAudioDevice::ApplyGain(VoiceId voice) {
  const Voice& v = voices_.at(voice);
  const float gain = v.muted ? 0.0f : v.volume;
  alSourcef(v.source, AL_GAIN, gain);
  for (const Shot& shot : shots_) {
    if (shot.voice == voice) alSourcef(shot.source, AL_GAIN, gain * shot.volumeScale);
  }
}

void OpenAlAudioDevice::Play(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  ALint buffer = 0;
  alGetSourcei(it->second.source, AL_BUFFER, &buffer);
  if (buffer == 0) return;
  // Stopping first makes play start from the beginning even from paused.
  alSourceStop(it->second.source);
  alSourcePlay(it->second.source);
  for (const Shot& shot : shots_) {
    if (shot.voice == voice && StateOf(shot.source) == AL_PAUSED) alSourcePlay(shot.source);
  }
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (StateOf(it->second.source) == AL_PLAYING) alSourcePause(it->second.source);
  for (const Shot& shot : shots_) {
    if (shot.voice == voice && StateOf(shot.source) == AL_PLAYING) alSourcePause(shot.source);
  }
}

void OpenAlAudioDevice::Resume(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (StateOf(it->second.source) == AL_PAUSED) alSourcePlay(it->second.source);
  for (const Shot& shot : shots_) {
    if (shot.voice == voice && StateOf(shot.source) == AL_PAUSED) alSourcePlay(shot.source);
  }
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  EndShots(voice);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it != voices_.end() && StateOf(it->second.source) == AL_PLAYING;
}

ALuint OpenAlAudioDevice::TakeShotSource() {
  if (!idleShotSources_.empty()) {
    const ALuint source = idleShotSources_.back();
    idleShotSources_.pop_back();
    return source;
  }
  if (shotSourceCount_ < kMaxShotSources) {
    const ALuint source = MakeSource();
    if (source != 0) {
      ++shotSourceCount_;
      return source;
    }
  }
  if (shots_.empty()) return 0;
  const ALuint stolen = shots_.front().source;
  shots_.erase(shots_.begin());
  alSourceStop(stolen);
  return stolen;
}

void OpenAlAudioDevice::PlayOneShot(VoiceId voice, const AudioClip& clip, float volumeScale) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const ALuint buffer = BufferFor(clip);
  const ALuint source = buffer != 0 ? TakeShotSource() : 0;
  if (source == 0) return;
  const Shot shot{source, voice, std::max(volumeScale, 0.0f)};
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, AL_FALSE);
  shots_.push_back(shot);
  ApplyGain(voice);
  alSourcePlay(source);
}

void OpenAlAudioDevice::Update(double /*elapsedSeconds*/) {
  // The device keeps its own time; only finished one-shots need their sources back.
  std::erase_if(shots_, [this](const Shot& shot) {
    if (StateOf(shot.source) != AL_STOPPED) return false;
    alSourcei(shot.source, AL_BUFFER, 0);
    idleShotSources_.push_back(shot.source);
    return true;
  });
}

void OpenAlAudioDevice::EndShots(VoiceId voice) {
  std::erase_if(shots_, [this, voice](const Shot& shot) {
    if (shot.voice != voice) return false;
    alSourceStop(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    idleShotSources_.push_back(shot.source);
    return true;
  });
}

}  // namespace engine
