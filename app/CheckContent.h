#pragma once

#include <string>

namespace brelloq::app {

// Validates every content file the game loads from `contentDir`: the level table (its errors, and
// its warnings: levels no range covers, deadly slices that do not exist) and the sound clips.
// Prints one line per finding; returns the process exit code (0: nothing found).
int CheckContent(const std::string& contentDir);

}  // namespace brelloq::app
