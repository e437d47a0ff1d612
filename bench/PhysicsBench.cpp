#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace {

engine::WorldOptions QuietOptions() {
  engine::WorldOptions options;
  options.dataDir = "/tmp/brelloq-bench";
  options.fixedDeltaTime = 1.0f / 60.0f;
  options.quietLog = true;
  return options;
}

// 200 spinning bodies in flight: free ones (argument 0), or the slices of 25 shattered rings of
// 8, each slice a child of its detached ring (argument 8), the game's worst moment. Each
// iteration is a physics step; with `read`, every body's world matrix is then read, as the
// renderer does each drawn frame. A headless run reads none.
void BM_Flight200Bodies(benchmark::State& state) {
  const int slicesPerRing = static_cast<int>(state.range(0));
  const bool read = state.range(1) != 0;
  engine::World world(QuietOptions());
  engine::GameObject* ring = nullptr;
  std::vector<engine::RigidBody*> bodies;
  for (int index = 0; index < 200; ++index) {
    if (slicesPerRing > 0 && index % slicesPerRing == 0) {
      ring = &world.CreateGameObject("ring");
      ring->transform().SetPosition({0.0f, -2.0f * static_cast<float>(index / slicesPerRing), 0.0f});
      ring->transform().SetEulerAngles({0.0f, 7.0f * static_cast<float>(index), 0.0f});
    }
    auto& body = world.CreateGameObject("slice", ring).AddComponent<engine::RigidBody>();
    body.mass = 1;
    body.angularDrag = 0;  // keeps the spin from decaying into denormals over a long run
    body.boxSize = {1.2f, 0.4f, 0.8f};
    body.centerOfMass = {0.0f, 0.0f, 1.4f};
    body.transform().SetLocalEulerAngles({0.0f, 45.0f * static_cast<float>(index), 0.0f});
    const glm::vec3 pivot = ring ? ring->transform().position() : body.transform().position();
    body.AddForceAtPosition({20.0f, 30.0f, 0.0f}, pivot, engine::ForceMode::Impulse);
    body.AddTorque({-150.0f, 0.0f, 0.0f});
    bodies.push_back(&body);
  }
  auto& physics = world.System<engine::PhysicsSystem>();
  physics.PhysicsStep(world, engine::Time::kFixedStepSeconds);  // the push; they fly from here
  for (auto _ : state) {
    physics.PhysicsStep(world, engine::Time::kFixedStepSeconds);
    if (read) {
      for (const engine::RigidBody* body : bodies) benchmark::DoNotOptimize(body->transform().localToWorldMatrix());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bodies.size()));
}
BENCHMARK(BM_Flight200Bodies)->ArgNames({"slicesPerRing", "read"})->ArgsProduct({{0, 8}, {0, 1}});

// 2,000 live particles in one frame: the celebration confetti, under gravity, with colour and
// size over life, none dying during the run.
void BM_Simulate2000Particles(benchmark::State& state) {
  engine::World world(QuietOptions());
  engine::ParticleSystem* confetti = nullptr;
  {
    engine::World::CreationScope scope(world);
    confetti = &world.CreateGameObject("confetti").AddComponent<engine::ParticleSystem>();
    engine::MainModule& main = confetti->main();
    main.playOnAwake = false;
    main.maxParticles = 2000;
    main.startLifetimeMultiplier = 1e9f;
    main.startSpeed = {4, 9};
    main.startColor = {engine::Color(1, 0.2f, 0.4f), engine::Color(0.2f, 0.6f, 1)};
    main.gravityModifier = 0.5f;
    main.simulationSpace = engine::SimulationSpace::World;
    confetti->emission().rateOverTime = 0;
    confetti->emission().bursts = {{0, 2000}};
    confetti->overLifetime().color.keys = {{0, engine::Color::White()}, {1, engine::Color(1, 1, 1, 0)}};
    confetti->overLifetime().size.keys = {{0, 0.2f}, {0.5f, 1}, {1, 0.2f}};
    confetti->overLifetime().drag = 0.5f;
  }
  confetti->Play();
  auto& simulation = world.System<engine::ParticleSimulation>();
  simulation.BeforeRender(world, 1.0f / 60.0f);
  if (confetti->particleCount() != 2000) state.SkipWithError("the burst did not fill the system");
  for (auto _ : state) {
    simulation.BeforeRender(world, 1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(confetti->particleCount()));
}
BENCHMARK(BM_Simulate2000Particles);

}  // namespace
