#pragma once

#include <string>

namespace brelloq {

// Synthesises the game's clips into `<outDir>/audio/<name>.wav`. Errors go to standard error;
// returns false if any clip could not be written.
bool MakeAudioClips(const std::string& outDir);

}  // namespace brelloq
