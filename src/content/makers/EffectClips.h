#pragma once

#include "content/makers/Synth.h"

// The game's short sounds, mono, each finished (faded and normalised) and ready to write.
namespace brelloq::synth {

// A soft interface pop.
Mono MakeButton();
// A rounded, rising "bloop" for every bounce: short and soft so it never tires.
Mono MakeJump();
// A crisp crunch of a ring breaking.
Mono MakeNormalBreakStack();
// The immortal smash: a deep hit, a bright crunch and a fiery whoosh.
Mono MakeImmortalBreakStack();
// A cheerful arpeggio into a bright chord.
Mono MakePassedLevel();
// A dull thud with a wet splat, and a falling tone.
Mono MakePlayerDied();

}  // namespace brelloq::synth
