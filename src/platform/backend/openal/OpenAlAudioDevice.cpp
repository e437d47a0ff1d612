/*
 * Streams the mixer's output through one OpenAL source with a ring of buffers. Open fills and
 * queues them all and starts the source; Update then takes back each played buffer, refills it and
 * queues it again. If opening fails at any step, streaming_ stays false and Update runs the mixer
 * on elapsed time instead.
 */
#include "platform/backend/openal/OpenAlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/io/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenAlAudioDevice::OpenOrSilent(Log& log) {
  auto device = std::make_unique<OpenAlAudioDevice>();
  device->OpenOrStaySilent(log);
  return device;
}

void OpenAlAudioDevice::OpenOrStaySilent(Log& log) {
  // Set before the attempt, so a failed opening is not tried or logged again.
  if (opened_) return;
  opened_ = true;
  std::string reason;
  streaming_ = Open(reason);
  if (!streaming_) log.Line("sound: " + reason + "; playing silently");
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
  // Clears any earlier error, as the check below would otherwise report it as its own.
  alGetError();
  alGenSources(1, &source_);
  alGenBuffers(kBufferCount, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    reason = "OpenAL could not make a source and its buffers on the sound device";
    return false;
  }
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0, 0, 0);
  // The queue must hold sound before play starts, or the source would stop at once.
  for (const ALuint buffer : buffers_) Fill(buffer);
  alSourceQueueBuffers(source_, kBufferCount, buffers_.data());
  alSourcePlay(source_);
  if (alGetError() != AL_NO_ERROR) {
    reason = "OpenAL could not start streaming to the sound device";
    return false;
  }
  return true;
}

// Also cleans up after an Open that failed halfway, hence the tests. The source goes before its
// buffers because OpenAL refuses to delete buffers still queued, and the context goes before its
// device.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  if (context_) {
    if (source_ != 0) {
      alSourceStop(source_);
      alDeleteSources(1, &source_);
    }
    alDeleteBuffers(kBufferCount, buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void OpenAlAudioDevice::Fill(ALuint buffer) {
  // One call mixes 512 stereo frames, 1024 samples or about 11.6 ms. A sample of 0.5 becomes
  // 16384.
  Render(mix_, kSampleRate);
  // The limiter keeps the mix within full scale; rounding to 16 bits cannot wrap.
  std::transform(mix_.begin(), mix_.end(), pcm_.begin(),
                 [](float s) { return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(ALshort)),
               kSampleRate);
}

void OpenAlAudioDevice::Update(double elapsedSeconds) {
  if (!streaming_) {
    // No buffers are being filled, so elapsed time has to move the mixer's clocks.
    Mixer::Update(elapsedSeconds);
    return;
  }
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    // A buffer must leave the queue before it can be refilled; taking them one by one keeps the
    // playing order.
    alSourceUnqueueBuffers(source_, 1, &buffer);
    Fill(buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  // A frame slower than the queue lets the source run dry and stop: start it again.
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace engine
