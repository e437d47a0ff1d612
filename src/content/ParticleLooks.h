#pragma once

namespace engine {
class ParticleSystem;
}

namespace brelloq {

// The authored settings of the Ingame scene's particle effects. Colours that follow the level
// (the ball's, the confetti's) are set again when the level is known; those given here are
// what shows before then.

// A small puff where the ball bounces; its start-lifetime multiplier (seconds) times its run.
void AuthorDust(engine::ParticleSystem& dust);

// The ball bursting when it dies, in the ball's colour: chunks flying out, droplets falling,
// a splat on the slice under it and a short flash of light.
void AuthorDeathBurst(engine::ParticleSystem& burst);
void AuthorDeathDroplets(engine::ParticleSystem& droplets);
void AuthorDeathSplat(engine::ParticleSystem& splat);
void AuthorDeathFlash(engine::ParticleSystem& flash);

// Immortal mode: licking flames left behind as the ball plunges (yellow at the core, orange,
// then red smoke), a glow that rides with the ball and sparks thrown off it. Each loops until
// stopped.
void AuthorImmortalFlame(engine::ParticleSystem& flame);
void AuthorImmortalGlow(engine::ParticleSystem& glow);
void AuthorImmortalSparks(engine::ParticleSystem& sparks);

// A burst of confetti thrown up and inwards from one side of the view when a level is completed.
void AuthorConfetti(engine::ParticleSystem& confetti);
// A fountain of confetti from the finishing platform.
void AuthorConfettiFountain(engine::ParticleSystem& fountain);

}  // namespace brelloq
