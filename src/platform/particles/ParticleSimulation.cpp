#include "platform/particles/ParticleSimulation.h"

#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void ParticleSimulation::BeforeRender(World& world, float dt) {
  // Only the renderer reads particles: nothing the game decides or traces depends on them.
  if (!world.IsDrawn()) return;
  const glm::vec3 gravity = world.System<PhysicsSystem>().gravity;
  for (ParticleSystem* system : systems_) system->Simulate(dt, gravity);
}

void ParticleSimulation::Add(ParticleSystem& system) {
  system.systemIndex_ = systems_.size();
  systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  const std::size_t index = system.systemIndex_;
  if (index >= systems_.size() || systems_[index] != &system) return;
  // Swap-remove: systems are independent, each with its own random source.
  systems_[index] = systems_.back();
  systems_[index]->systemIndex_ = index;
  systems_.pop_back();
}

std::uint32_t ParticleSimulation::NextSeed(const std::string& name) {
  // FNV-1a over the name, then a splitmix-style finish with the count folded in.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  std::uint32_t mixed = hash ^ (++seeded_ * 0x9E3779B9u);
  mixed = (mixed ^ (mixed >> 16)) * 0x85EBCA6Bu;
  mixed = (mixed ^ (mixed >> 13)) * 0xC2B2AE35u;
  return mixed ^ (mixed >> 16);
}

}  // namespace engine
