/*
 * Writes the settings of the game's particle effects into systems that the caller owns. A look
 * first calls MakeBurst or MakeStream, which set the timing, the emission and the simulation
 * space, and then adds its own speeds, sizes, colours and shape. Small helpers hold what several
 * looks share, such as the fade and the confetti paper. A setting that a look does not write keeps
 * the value the system came with, so applying a second look to the same system can leave traces of
 * the first.
 */
#include "content/ParticleLooks.h"

#include "content/SplashTexture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTextures.h"

namespace brelloq {

namespace {

using engine::Color;

// A one-shot burst of `count` particles at the start of a cycle of `duration` seconds.
void MakeBurst(engine::ParticleSystem& system, int count, float duration) {
  engine::MainModule& main = system.main();
  main.looping = false;
  main.duration = duration;
  // A burst waits for an explicit play, so building the object does not set it off.
  main.playOnAwake = false;
  // In world space the particles stay where they were thrown even if the emitter moves on.
  main.simulationSpace = engine::SimulationSpace::World;
  // Without the zero rate, a steady stream would be emitted beside the burst.
  system.emission().rateOverTime = 0;
  system.emission().bursts = {{0.0f, count}};
}

// A stream that plays whenever its object is active, until stopped.
void MakeStream(engine::ParticleSystem& system, float rate, engine::SimulationSpace space) {
  engine::MainModule& main = system.main();
  // Looping makes the one-second duration just the length of a cycle; the stream goes on past it.
  main.looping = true;
  main.duration = 1;
  main.playOnAwake = true;
  main.simulationSpace = space;
  system.emission().rateOverTime = rate;
}

void FadeOutOverLife(engine::ParticleSystem& system) {
  // Times are fractions of a particle's life. White leaves the start colour as it is, so just the
  // alpha changes: full at birth, 0.7 at 60% of the life and gone at the end, which avoids a
  // visible pop.
  system.overLifetime().color.keys = {{0.0f, Color::White()}, {0.6f, Color(1, 1, 1, 0.7f)}, {1.0f, Color(1, 1, 1, 0)}};
}

// Confetti tumbling down: no drag to speak of sideways, a paper's flutter in its spin.
void ConfettiPaper(engine::ParticleSystem& confetti) {
  // Sets what both confetti looks have in common and leaves speed, colour and shape to them. A
  // caller that wants another lifetime, size, rotation, gravity or fade has to set it after this
  // call.
  engine::MainModule& main = confetti.main();
  main.startLifetimeMultiplier = 3.0f;
  main.startLifetime = {0.6f, 1.0f};
  main.startSize = {0.14f, 0.26f};
  main.startRotation = {0.0f, 360.0f};
  main.gravityModifier = 0.45f;
  confetti.overLifetime().drag = 1.2f;
  // Stays opaque for 85% of the life and fades in the rest, so the paper does not look translucent
  // while it falls.
  confetti.overLifetime().color.keys = {{0.0f, Color::White()}, {0.85f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
  confetti.renderSettings().texture = engine::SquareTexture();
}

}  // namespace

// A small, short puff: eight pale grey particles leave a half sphere slowly.
void AuthorDust(engine::ParticleSystem& dust) {
  MakeBurst(dust, 8, 0.1f);
  engine::MainModule& main = dust.main();
  main.startLifetimeMultiplier = 0.5f;
  // The range is a share of the multiplier above: 0.6 to 1.0 of 0.5 gives lives of 0.3 to 0.5, so
  // the puff thins out unevenly.
  main.startLifetime = {0.6f, 1.0f};
  main.startSpeed = {0.6f, 1.6f};
  main.startSize = {0.12f, 0.28f};
  main.startColor = {Color(1, 1, 1, 0.7f), Color(0.9f, 0.9f, 0.9f, 0.5f)};
  dust.shape().shape = engine::ParticleShape::Hemisphere;
  dust.shape().radius = 0.15f;
  dust.overLifetime().drag = 3;
  // Grows from 0.6 to 1.4 times its start size while it fades, as a spreading cloud does.
  dust.overLifetime().size.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
  FadeOutOverLife(dust);
}

// The main spray: 64 particles thrown to all sides, slowed by drag and shrinking to a quarter of
// their size.
void AuthorDeathBurst(engine::ParticleSystem& burst) {
  MakeBurst(burst, 64, 0.2f);
  engine::MainModule& main = burst.main();
  main.startLifetimeMultiplier = 0.9f;
  main.startLifetime = {0.5f, 1.0f};
  main.startSpeed = {3.0f, 9.0f};
  main.startSize = {0.22f, 0.5f};
  main.startColor = {Color(1, 0.3f, 0.4f, 1), Color(1, 0.6f, 0.65f, 1)};
  main.gravityModifier = 0.7f;
  burst.shape().shape = engine::ParticleShape::Sphere;
  burst.shape().radius = 0.25f;
  burst.overLifetime().drag = 1.8f;
  burst.overLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.25f}};
  FadeOutOverLife(burst);
}

// Fewer, smaller drops in the same red as the burst, with more than twice its gravity (1.6 against
// 0.7), so they arc down sooner. No size curve is set here.
void AuthorDeathDroplets(engine::ParticleSystem& droplets) {
  MakeBurst(droplets, 28, 0.1f);
  engine::MainModule& main = droplets.main();
  main.startLifetimeMultiplier = 0.8f;
  main.startLifetime = {0.6f, 1.0f};
  main.startSpeed = {2.5f, 5.5f};
  main.startSize = {0.08f, 0.16f};
  main.startColor = {Color(1, 0.3f, 0.4f, 1), Color(1, 0.3f, 0.4f, 1)};
  main.gravityModifier = 1.6f;
  droplets.shape().shape = engine::ParticleShape::Hemisphere;
  droplets.shape().radius = 0.2f;
  FadeOutOverLife(droplets);
}

// One flat mark. Zero speed and zero radius put it exactly at the emitter, and equal ends of a
// range fix the value.
void AuthorDeathSplat(engine::ParticleSystem& splat) {
  MakeBurst(splat, 1, 0.1f);
  engine::MainModule& main = splat.main();
  main.startLifetimeMultiplier = 1.4f;
  main.startSpeed = {0.0f, 0.0f};
  main.startSize = {1.9f, 1.9f};
  main.startRotation = {0.0f, 360.0f};
  main.startColor = {Color(1, 0.3f, 0.4f, 0.95f), Color(1, 0.3f, 0.4f, 0.95f)};
  splat.shape().shape = engine::ParticleShape::Sphere;
  splat.shape().radius = 0;
  // It slaps down wide at once and shrinks back a little as it dries.
  splat.overLifetime().size.keys = {{0.0f, 0.6f}, {0.06f, 1.1f}, {0.2f, 1.0f}, {1.0f, 0.92f}};
  splat.overLifetime().color.keys = {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
  // Lies flat like a stain on the ground instead of turning to the camera; the random start
  // rotation keeps repeated marks from looking alike.
  splat.renderSettings().billboard = engine::ParticleBillboard::Horizontal;
  splat.renderSettings().texture = SplashTexture();
}

// A single additive sprite that lives for a moment: from a size of 5 it swells from 2.5 through 5
// to 6.5 while its alpha falls to 0.
void AuthorDeathFlash(engine::ParticleSystem& flash) {
  MakeBurst(flash, 1, 0.1f);
  engine::MainModule& main = flash.main();
  main.startLifetimeMultiplier = 0.22f;
  main.startSpeed = {0.0f, 0.0f};
  main.startSize = {5.0f, 5.0f};
  main.startColor = {Color(1, 0.95f, 0.85f, 0.9f), Color(1, 0.95f, 0.85f, 0.9f)};
  flash.shape().shape = engine::ParticleShape::Sphere;
  flash.shape().radius = 0;
  flash.overLifetime().size.keys = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.3f}};
  flash.overLifetime().color.keys = {{0.0f, Color::White()}, {0.25f, Color(1, 1, 1, 0.8f)}, {1.0f, Color(1, 1, 1, 0)}};
  flash.renderSettings().blend = engine::ParticleBlend::Additive;
}

// World space leaves the flames behind a moving emitter as a trail. With lives of 0.6 to 1.0 times
// 0.42, about 0.34 on average, a rate of 170 keeps some 57 particles alive.
void AuthorImmortalFlame(engine::ParticleSystem& flame) {
  MakeStream(flame, 170, engine::SimulationSpace::World);
  engine::MainModule& main = flame.main();
  main.startLifetimeMultiplier = 0.42f;
  main.startLifetime = {0.6f, 1.0f};
  main.startSpeed = {0.4f, 1.4f};
  main.startSize = {0.45f, 0.8f};
  main.startColor = {Color(1, 0.85f, 0.25f, 1), Color(1, 0.55f, 0.1f, 1)};
  flame.shape().shape = engine::ParticleShape::Sphere;
  flame.shape().radius = 0.32f;
  flame.overLifetime().size.keys = {{0.0f, 0.8f}, {0.25f, 1.0f}, {1.0f, 0.25f}};
  // A yellow core that burns through orange to a deep red before it goes out. Saturated and
  // blended over, not added: the game's skies are light, and added light would wash out to white.
  // Faint where it is born, so the ball itself shows through its own fire.
  flame.overLifetime().color.keys = {{0.0f, Color(1, 1, 0.8f, 0.15f)},
                                     {0.12f, Color(1, 1, 0.8f, 0.95f)},
                                     {0.3f, Color(1, 0.7f, 0.5f, 0.9f)},
                                     {0.65f, Color(0.95f, 0.3f, 0.2f, 0.75f)},
                                     {1.0f, Color(0.5f, 0.05f, 0.05f, 0)}};
}

// Simulated in local space, unlike the flame and the sparks, so the halo moves with its emitter
// and leaves no trail.
void AuthorImmortalGlow(engine::ParticleSystem& glow) {
  MakeStream(glow, 24, engine::SimulationSpace::Local);
  engine::MainModule& main = glow.main();
  main.startLifetimeMultiplier = 0.3f;
  main.startSpeed = {0.0f, 0.0f};
  main.startSize = {1.5f, 1.8f};
  main.startColor = {Color(1, 0.5f, 0.1f, 0.3f), Color(1, 0.35f, 0.05f, 0.25f)};
  glow.shape().shape = engine::ParticleShape::Sphere;
  glow.shape().radius = 0;
  // Starts and ends at zero alpha, so the overlapping sprites replace one another without flicker.
  glow.overLifetime().color.keys = {{0.0f, Color(1, 1, 1, 0)}, {0.3f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
  glow.renderSettings().blend = engine::ParticleBlend::Additive;
}

// Small bright points that leave faster than the flame does and are slowed by drag; being
// additive, they brighten whatever is behind them.
void AuthorImmortalSparks(engine::ParticleSystem& sparks) {
  MakeStream(sparks, 45, engine::SimulationSpace::World);
  engine::MainModule& main = sparks.main();
  main.startLifetimeMultiplier = 0.5f;
  main.startLifetime = {0.5f, 1.0f};
  main.startSpeed = {2.0f, 4.5f};
  main.startSize = {0.07f, 0.13f};
  main.startColor = {Color(1, 0.9f, 0.5f, 1), Color(1, 0.6f, 0.2f, 1)};
  main.gravityModifier = -0.2f;  // hot: they rise a little
  sparks.shape().shape = engine::ParticleShape::Sphere;
  sparks.shape().radius = 0.3f;
  sparks.overLifetime().drag = 2;
  FadeOutOverLife(sparks);
  sparks.renderSettings().blend = engine::ParticleBlend::Additive;
}

// A narrow mouth and a 30 degree cone throw the pink paper outward from nearly one point.
void AuthorConfetti(engine::ParticleSystem& confetti) {
  MakeBurst(confetti, 90, 0.3f);
  engine::MainModule& main = confetti.main();
  main.startSpeed = {7.0f, 12.0f};
  main.startColor = {Color(1, 0.25f, 0.45f, 1), Color(1, 0.5f, 0.65f, 1)};
  ConfettiPaper(confetti);
  confetti.shape().shape = engine::ParticleShape::Cone;
  confetti.shape().radius = 0.2f;
  confetti.shape().angle = 30;
}

// Blue paper from a mouth six times as wide (1.2 against 0.2) but in a tighter cone, with more
// pieces and more speed, so it rises as a column.
void AuthorConfettiFountain(engine::ParticleSystem& fountain) {
  MakeBurst(fountain, 110, 0.4f);
  engine::MainModule& main = fountain.main();
  main.startSpeed = {8.0f, 13.0f};
  main.startColor = {Color(0.2f, 0.75f, 1, 1), Color(0.5f, 0.85f, 1, 1)};
  ConfettiPaper(fountain);
  fountain.shape().shape = engine::ParticleShape::Cone;
  fountain.shape().radius = 1.2f;
  fountain.shape().angle = 22;
}

}  // namespace brelloq
