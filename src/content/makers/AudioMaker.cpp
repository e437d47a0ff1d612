/*
 * Renders the effects of a table one by one, then the background music, and writes each as a WAV
 * file into one folder. An error travels as a string, empty for success, which Report prints and
 * turns into a bool. A folder that cannot be created ends the run at once, while a failed clip
 * leaves the rest to be made.
 */
#include "content/makers/AudioMaker.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/makers/EffectClips.h"
#include "content/makers/MusicLoop.h"
#include "content/makers/WavWriter.h"
#include "platform/io/Files.h"

namespace brelloq {

namespace {

struct EffectClip {
  const char* name;
  synth::Mono (*make)();
};

// The names are the sound service's clip names.
constexpr EffectClip kEffects[] = {
    {"button", synth::MakeButton},
    {"jump", synth::MakeJump},
    {"normalBreakStack", synth::MakeNormalBreakStack},
    {"immortalBreakStack", synth::MakeImmortalBreakStack},
    {"passedLevel", synth::MakePassedLevel},
    {"playerDied", synth::MakePlayerDied},
};

bool Report(const std::string& error) {
  if (error.empty()) return true;
  std::fprintf(stderr, "brelloq_make_assets: %s\n", error.c_str());
  return false;
}

}  // namespace

bool MakeAudioClips(const std::string& outDir) {
  const std::string folder = engine::Files::Combine(outDir, "audio");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Report("cannot create " + folder + ": " + ec.message());

  bool ok = true;
  for (const EffectClip& clip : kEffects) {
    // Report stands left of && so that this clip is still written after an earlier one failed; ok
    // on the right keeps that failure in the result.
    ok = Report(synth::WriteWav(engine::Files::Combine(folder, std::string(clip.name) + ".wav"), clip.make())) && ok;
  }
  ok = Report(synth::WriteWav(engine::Files::Combine(folder, "background.wav"), synth::MakeBackgroundMusic())) && ok;
  return ok;
}

}  // namespace brelloq
