#pragma once

#include <cstdint>
#include <vector>

#include "content/makers/Synth.h"

// The voices of the game's music and jingles. Each renders one note, tail included, starting at
// time 0; `held` is how long the note is held in seconds.
namespace brelloq::synth {

Mono Kick();
Mono Snare(std::uint32_t seed);
// `tau` seconds: about 0.02 for a closed hat, shorter for a shaker tick.
Mono Hat(std::uint32_t seed, float tau);

// An electric-piano pluck (two-operator FM), for offbeat chord stabs.
Mono Pluck(float hz, float held);
// A bright celesta-like bell with a long ring, for jingles and sparkle.
Mono Bell(float hz);
// A round saw bass through a closing low pass.
Mono Bass(float hz, float held);
// A soft square-triangle lead with delayed vibrato.
Mono Lead(float hz, float held);
// A warm chord of detuned saws spread across the two channels.
Stereo Pad(const std::vector<float>& notes, float held);

}  // namespace brelloq::synth
