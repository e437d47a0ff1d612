#pragma once

#include "content/makers/Synth.h"

namespace brelloq::synth {

// Length of the background loop: 16 bars of 4/4 at 120 beats per minute in four sections of
// four bars, exactly 32 * 44100 samples, so the loop repeats with no drift.
constexpr double kMusicLoopSeconds = 32.0;

// The background music: chords, bass, a melody and light drums, stereo, normalised. The signal is
// made on a circle of kMusicLoopSeconds: notes and echoes that run past the end land at the start,
// so the last sample leads into the first with no click.
Stereo MakeBackgroundMusic();

}  // namespace brelloq::synth
