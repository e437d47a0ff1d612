#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class Log;

// The clip library: `<folder>/<name>.wav` by base name, read on first request and kept for the
// run, so references to a clip stay valid as long as the library lives.
class AudioClips {
 public:
  // `folder` is the content's audio folder; `log` (optional) receives one line per clip that
  // cannot be loaded.
  explicit AudioClips(std::string folder, Log* log = nullptr);

  // The clip, or null when its file is missing or malformed. A failure is logged the first time
  // and remembered, so asking again neither rereads the file nor logs again.
  const AudioClip* Get(const std::string& name);
  // Why `name` could not be loaded; empty when it loaded or was never asked for.
  std::string Error(const std::string& name) const;

  // For clips whose files are made later (the browser makes its clips after the first frame):
  // until LoadDeferred, Get reads nothing and hands out a silent stand-in for each new name.
  void DeferLoading();
  // Reads every clip asked for meanwhile into its stand-in, at the same address (a new clip, so
  // a device caches it anew); a clip that cannot be read is logged, as by Get, and stays silent.
  void LoadDeferred();

 private:
  std::string folder_;
  Log* log_;
  bool deferring_ = false;
  std::vector<std::string> deferred_;  // names handed out as stand-ins, in the order asked
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, std::string, std::less<>> errors_;
};

}  // namespace engine
