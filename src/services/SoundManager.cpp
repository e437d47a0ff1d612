/*
 * Plays one-shot effects on one audio source and fades looping music in and out on another, with a
 * stored on/off setting for each that reaches its source as mute. Starting music sets the volume
 * to zero and leaves a per-frame task to raise it; stopping runs a task that lowers it and only
 * then stops the source. Play, pause, resume and that final stop each emit a trace event.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace brelloq {

namespace {

// A missing key reads as 1, so a setting counts as on until 0 is stored.
bool IsOff(engine::PlayerPrefs& prefs, const char* key) { return prefs.GetInt(key, 1) == 0; }

void WriteOnWhenAbsent(engine::PlayerPrefs& prefs, const char* key) {
  if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
}

}  // namespace

void SoundManager::Start() {
  engine::PlayerPrefs& prefs = world().prefs();
  WriteOnWhenAbsent(prefs, Sound_PPK);
  WriteOnWhenAbsent(prefs, Music_PPK);
  soundSource->SetMute(IsSoundOff());
  musicSource->SetMute(IsMusicOff());
}

bool SoundManager::IsSoundOff() const { return IsOff(world().prefs(), Sound_PPK); }

bool SoundManager::IsMusicOff() const { return IsOff(world().prefs(), Music_PPK); }

void SoundManager::PlayOneSound(const SoundClip& clip) {
  // A clip whose file could not be loaded has already been logged by the clip library.
  if (const engine::AudioClip* audio = clip.AudioClip()) soundSource->PlayOneShot(*audio);
}

void SoundManager::PlayMusic(const SoundClip& clip, float volumeUpTime) {
  // With music off the source keeps its old clip, so unmuting later does not bring up this one.
  if (IsMusicOff()) return;
  StopAllTasks();
  musicSource->SetClip(clip.AudioClip());
  musicSource->SetLoop(true);
  musicSource->SetVolume(0);
  musicSource->Play();
  TraceMusic("play");
  StartTask(CRVolumeUp(volumeUpTime));
}

void SoundManager::PauseMusic() {
  musicSource->Pause();
  TraceMusic("pause");
}

void SoundManager::ResumeMusic() {
  musicSource->UnPause();
  TraceMusic("resume");
}

void SoundManager::StopMusic(float volumeDownTime) { StartTask(CRVolumeDown(volumeDownTime)); }

void SoundManager::ToggleSound() {
  const bool turnOn = IsSoundOff();
  world().prefs().SetInt(Sound_PPK, turnOn ? 1 : 0);
  soundSource->SetMute(!turnOn);
}

void SoundManager::ToggleMusic() {
  const bool turnOn = IsMusicOff();
  world().prefs().SetInt(Music_PPK, turnOn ? 1 : 0);
  musicSource->SetMute(!turnOn);
}

// t counts the frames' elapsed seconds, starting with the frame of the call.
engine::Task SoundManager::CRVolumeUp(float time) {
  float t = 0;
  while (t < time) {
    t += world().time().deltaTime;
    // The clamp stops a long last frame from overshooting; 1 s into a 2 s fade gives 0.15.
    musicSource->SetVolume(std::lerp(0.0f, kMusicVolume, std::clamp(t / time, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
}

engine::Task SoundManager::CRVolumeDown(float time) {
  float t = 0;
  // Read once, so the fade is a straight line; rereading it each frame would compound the drop.
  const float startVolume = musicSource->volume();
  while (t < time) {
    t += world().time().deltaTime;
    musicSource->SetVolume(std::lerp(startVolume, 0.0f, std::clamp(t / time, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
  // A time of zero or less skips the loop and stops at once.
  musicSource->Stop();
  TraceMusic("stop");
}

void SoundManager::TraceMusic(const char* op) const {
  const engine::AudioClip* clip = musicSource->clip();
  world().trace().Emit("music", {{"op", op}, {"clip", clip ? clip->Name() : std::string()}});
}

}  // namespace brelloq
