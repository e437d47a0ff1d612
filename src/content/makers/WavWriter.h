#pragma once

#include <string>

#include "content/makers/Synth.h"

namespace brelloq::synth {

// Writes a float signal (-1..1, clipped beyond) as 16-bit PCM WAV at the synth's rate.
// Returns an error message naming the file, or an empty string on success.
std::string WriteWav(const std::string& path, const Mono& signal);
std::string WriteWav(const std::string& path, const Stereo& signal);

}  // namespace brelloq::synth
