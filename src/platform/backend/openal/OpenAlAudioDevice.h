#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace engine {

class Log;

// Sound through OpenAL Soft (and the browser's OpenAL over Web Audio): the game's own mixer
// renders every voice and one-shot, limited, into a few short stereo buffers that one streaming
// source plays in turn; each frame refills the buffers it has finished. The mixer's play
// positions therefore move with the sound actually handed to the device.
//
// Until it is opened, and when it cannot be, it is the mixer alone: the same voices and clocks,
// no sound, as on a muted phone.
class OpenAlAudioDevice final : public Mixer {
 public:
  // Opens the default output device. When none can be opened, one log line says why and the
  // mixer alone stands in.
  static std::unique_ptr<AudioDevice> OpenOrSilent(Log& log);

  // Not open yet: silent until OpenOrStaySilent.
  OpenAlAudioDevice() = default;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;
  ~OpenAlAudioDevice() override;

  // Opens the default output device, once; when none can be opened, one log line says why and
  // it stays silent. The browser opens it late: making the page's AudioContext costs start-up
  // time.
  void OpenOrStaySilent(Log& log);

  // Once streaming, ignores the elapsed time: the device's own consumption is the clock.
  void Update(double elapsedSeconds) override;

 private:
  static constexpr int kSampleRate = 44100;
  // 6 x 512 frames: 70 ms queued, enough to ride over a slow frame without a gap.
  static constexpr int kBufferFrames = 512;
  static constexpr int kBufferCount = 6;

  bool Open(std::string& reason);
  void Fill(ALuint buffer);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  bool opened_ = false;     // OpenOrStaySilent was called
  bool streaming_ = false;  // and the source plays
  std::array<ALuint, kBufferCount> buffers_{};
  std::vector<float> mix_ = std::vector<float>(2 * kBufferFrames);
  std::vector<ALshort> pcm_ = std::vector<ALshort>(2 * kBufferFrames);
};

}  // namespace engine
