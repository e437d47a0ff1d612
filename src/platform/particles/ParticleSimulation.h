#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"

namespace engine {

class ParticleSystem;

// Steps every active particle system of the world once per frame, after the frame tasks and
// before drawing, by the frame's game time (so a time scale of 0 freezes them). In a world that
// nothing draws (World::IsDrawn) they stand still: playing, with no particles.
class ParticleSimulation : public FrameSystem {
 public:
  void BeforeRender(World& world, float dt) override;

  // Called by ParticleSystem when it is enabled and disabled.
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

  // The systems to draw, in no particular order.
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

  // A seed for a new system's own random source, from its object's name and how many systems
  // this world has seeded before: the same scene builds give the same seeds.
  std::uint32_t NextSeed(const std::string& name);

 private:
  std::vector<ParticleSystem*> systems_;
  std::uint32_t seeded_ = 0;
};

}  // namespace engine
