#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleModules.h"

namespace engine {

// One live particle, as the renderer draws it.
struct Particle {
  glm::vec3 position;  // metres, in the simulation space (see ParticleSystem::simulationToWorld)
  glm::vec3 velocity;  // metres per second, same space
  float age;           // seconds since emission
  float lifetime;      // seconds; the particle dies when its age reaches it
  float startSize;
  float size;          // metres: the quad's side, this frame
  Color startColor;
  Color color;         // this frame's tint
  float rotation;      // degrees about the view axis
};

enum class StopBehavior {
  StopEmitting,          // no new particles; the live ones run out
  StopEmittingAndClear,  // and the live ones vanish at once
};

// A CPU particle emitter, simulated each frame by the world's ParticleSimulation just before
// drawing. Play, Stop and Clear act on the systems of the child objects too. Each system draws
// from its own random source, seeded from its object's name and its order of creation, so the
// game's shared source is never touched and a replay gives the same particles.
class ParticleSystem : public Component {
 public:
  ParticleSystem();

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  OverLifetimeModule& overLifetime() { return overLifetime_; }
  ParticleRenderSettings& renderSettings() { return render_; }
  const ParticleRenderSettings& renderSettings() const { return render_; }

  // Starts a new cycle (or carries on one already emitting). A system whose object is inactive
  // does not play: deactivation clears it.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();

  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  // In the thread's pooled blocks (up to their size): a system of a new scene reuses an old one's.
  using Particles = PooledVector<Particle>;
  const Particles& particles() const { return particles_; }
  // Takes particle positions to world space: the object's matrix for Local, identity for World.
  glm::mat4 simulationToWorld() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;

  void PlaySelf();
  // One frame: age, move and kill the live particles, then emit for the frame's span.
  void Simulate(float dt, glm::vec3 gravity);
  void Age(float dt, glm::vec3 gravity);
  void EmitOver(float dt);
  // Bursts whose time lies in [from, to) of the current cycle.
  int BurstsBetween(float from, float to) const;
  void Emit(int count);

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  OverLifetimeModule overLifetime_;
  ParticleRenderSettings render_;

  // The seed is drawn at Awake (0 for a draw asked for before it), the generator seeded with it
  // at the first draw: seeding costs as much as a system's other setting up, a scene makes
  // dozens of systems, and many never emit (none does in a world nobody draws).
  std::uint32_t seed_ = 0;
  std::optional<Random> random_;
  Random& random() {
    if (!random_) random_.emplace(seed_);
    return *random_;
  }
  Particles particles_;
  float playbackTime_ = 0;   // seconds since Play, the start delay included
  float rateRemainder_ = 0;  // the fraction of a particle the rate has built up
  bool emitting_ = false;
  std::size_t systemIndex_ = 0;  // the system's place in its ParticleSimulation's list
};

}  // namespace engine
