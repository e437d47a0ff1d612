/*
 * Loads the level table and then each named sound clip, and sends every error and warning through
 * one lambda that both prints and counts. That count alone decides the exit code, so a new check
 * has to go through report to be noticed.
 */
#include "CheckContent.h"

#include <cstdio>

#include "content/LevelTableLoader.h"
#include "content/ServicesObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/Files.h"

namespace brelloq::app {

int CheckContent(const std::string& contentDir) {
  int findings = 0;
  const auto report = [&](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    ++findings;
  };
  const auto table = LevelTableLoader::LoadFile(engine::Files::Combine(contentDir, "levels.json"));
  if (!table.Ok()) report(table.error);
  // A warning is a finding too: a table that loads with one warning still gives exit code 1.
  for (const std::string& warning : table.warnings) report("warning: " + warning);

  const std::string audio = engine::Files::Combine(contentDir, "audio");
  for (const std::string& name : SoundClipNames()) {
    const auto clip = engine::AudioClip::LoadWav(engine::Files::Combine(audio, name + ".wav"));
    if (!clip.Ok()) report(clip.error);
  }
  if (findings == 0) std::printf("content: all is well in %s\n", contentDir.c_str());
  return findings == 0 ? 0 : 1;
}

}  // namespace brelloq::app
