#pragma once

namespace engine {
class ParticleSystem;
}

namespace brelloq {

// The authored settings of the Ingame scene's particle effects.

// A small puff where the ball bounces; its start-lifetime multiplier (seconds) times its run.
void AuthorDust(engine::ParticleSystem& dust);
// The ball bursting into pieces when it dies.
void AuthorDeathBurst(engine::ParticleSystem& burst);
// The flame around the ball in immortal mode: loops until stopped.
void AuthorImmortalFlame(engine::ParticleSystem& flame);
// A burst of confetti thrown up from one side when a level is completed.
void AuthorConfetti(engine::ParticleSystem& confetti);

}  // namespace brelloq
