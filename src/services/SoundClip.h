#pragma once

namespace engine {
class AudioClip;
}

namespace brelloq {

// One authored sound: the clip comes from the clip library, which keeps it for the run.
struct SoundClip {
  const engine::AudioClip* audioClip = nullptr;

  const engine::AudioClip* AudioClip() const { return audioClip; }
};

}  // namespace brelloq
