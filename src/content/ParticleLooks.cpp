#include "content/ParticleLooks.h"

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
  main.playOnAwake = false;
  main.simulationSpace = engine::SimulationSpace::World;
  system.emission().rateOverTime = 0;
  system.emission().bursts = {{0.0f, count}};
}

void FadeOutOverLife(engine::ParticleSystem& system) {
  system.overLifetime().color.keys = {{0.0f, Color::White()}, {0.6f, Color(1, 1, 1, 0.7f)}, {1.0f, Color(1, 1, 1, 0)}};
}

}  // namespace

void AuthorDust(engine::ParticleSystem& dust) {
  MakeBurst(dust, 8, 0.1f);
  engine::MainModule& main = dust.main();
  main.startLifetimeMultiplier = 0.5f;
  main.startLifetime = {0.6f, 1.0f};
  main.startSpeed = {0.6f, 1.6f};
  main.startSize = {0.12f, 0.28f};
  main.startColor = {Color(1, 1, 1, 0.7f), Color(0.9f, 0.9f, 0.9f, 0.5f)};
  dust.shape().shape = engine::ParticleShape::Hemisphere;
  dust.shape().radius = 0.15f;
  dust.overLifetime().drag = 3;
  dust.overLifetime().size.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
  FadeOutOverLife(dust);
}

void AuthorDeathBurst(engine::ParticleSystem& burst) {
  MakeBurst(burst, 48, 0.2f);
  engine::MainModule& main = burst.main();
  main.startLifetimeMultiplier = 0.9f;
  main.startLifetime = {0.5f, 1.0f};
  main.startSpeed = {3.0f, 8.0f};
  main.startSize = {0.12f, 0.3f};
  main.startColor = {Color(1, 1, 1, 1), Color(1, 0.85f, 0.6f, 1)};
  main.gravityModifier = 0.6f;
  burst.shape().shape = engine::ParticleShape::Sphere;
  burst.shape().radius = 0.25f;
  burst.overLifetime().drag = 1.5f;
  burst.overLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
  FadeOutOverLife(burst);
}

void AuthorImmortalFlame(engine::ParticleSystem& flame) {
  engine::MainModule& main = flame.main();
  main.looping = true;
  main.duration = 1;
  main.playOnAwake = true;
  main.simulationSpace = engine::SimulationSpace::World;
  main.startLifetimeMultiplier = 0.35f;
  main.startLifetime = {0.7f, 1.0f};
  main.startSpeed = {0.5f, 1.5f};
  main.startSize = {0.35f, 0.6f};
  main.startColor = {Color(1, 0.85f, 0.3f, 1), Color(1, 0.45f, 0.1f, 1)};
  flame.emission().rateOverTime = 90;
  flame.shape().shape = engine::ParticleShape::Sphere;
  flame.shape().radius = 0.3f;
  flame.overLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.1f}};
  flame.overLifetime().color.keys = {
      {0.0f, Color::White()}, {0.5f, Color(1, 0.5f, 0.3f, 0.8f)}, {1.0f, Color(0.8f, 0.1f, 0, 0)}};
  flame.renderSettings().blend = engine::ParticleBlend::Additive;
}

void AuthorConfetti(engine::ParticleSystem& confetti) {
  MakeBurst(confetti, 70, 0.3f);
  engine::MainModule& main = confetti.main();
  main.startLifetimeMultiplier = 2.5f;
  main.startLifetime = {0.7f, 1.0f};
  main.startSpeed = {6.0f, 10.0f};
  main.startSize = {0.12f, 0.22f};
  main.startRotation = {0.0f, 360.0f};
  main.startColor = {Color(1, 0.25f, 0.45f, 1), Color(0.2f, 0.75f, 1, 1)};
  main.gravityModifier = 0.8f;
  confetti.shape().shape = engine::ParticleShape::Cone;
  confetti.shape().radius = 0.2f;
  confetti.shape().angle = 30;
  confetti.overLifetime().drag = 0.8f;
  confetti.renderSettings().texture = engine::SquareTexture();
}

}  // namespace brelloq
