/*
 * Finds clips by name in a map, falling back to disk, and remembers failures in a second map.
 * While loading is deferred, new names get an empty clip and join a queue that LoadDeferred later
 * works through.
 */
#include "platform/audio/AudioClips.h"

#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace engine {

namespace {

constexpr int kStandInRate = 44100;  // of a stand-in with no samples: any rate will do

}  // namespace

AudioClips::AudioClips(std::string folder, Log* log) : folder_(std::move(folder)), log_(log) {}

const AudioClip* AudioClips::Get(const std::string& name) {
  if (const auto it = clips_.find(name); it != clips_.end()) return &it->second;
  if (errors_.contains(name)) return nullptr;
  if (deferring_) {
    deferred_.push_back(name);
    return &clips_.emplace(name, AudioClip(name, 1, kStandInRate, {})).first->second;
  }
  AudioClipLoad load = AudioClip::LoadWav(Files::Combine(folder_, name + ".wav"));
  if (!load.Ok()) {
    if (log_) log_->Line(load.error);
    errors_.emplace(name, std::move(load.error));
    return nullptr;
  }
  return &clips_.emplace(name, std::move(*load.clip)).first->second;
}

void AudioClips::DeferLoading() { deferring_ = true; }

void AudioClips::LoadDeferred() {
  deferring_ = false;
  for (const std::string& name : deferred_) {
    AudioClipLoad load = AudioClip::LoadWav(Files::Combine(folder_, name + ".wav"));
    if (load.Ok()) {
      // Assigning into the existing map entry keeps pointers from Get valid, while the clip's id
      // changes with its samples.
      clips_.at(name) = std::move(*load.clip);
      continue;
    }
    if (log_) log_->Line(load.error);
    errors_.emplace(name, std::move(load.error));
  }
  deferred_.clear();
}

std::string AudioClips::Error(const std::string& name) const {
  const auto it = errors_.find(name);
  return it == errors_.end() ? std::string{} : it->second;
}

}  // namespace engine
