/*
 * Runs one emitter's particles from birth to death. Enabling a system registers it with the
 * world's ParticleSimulation, whose per-frame step calls Simulate; disabling unregisters it and
 * drops its particles. Simulate ages the live particles, then EmitOver turns the frame's time span
 * into a count from the rate and the bursts, and Emit creates that many. PlaySelf must have set
 * the emitting flag and reset the clock before anything is emitted.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleTextures.h"

namespace engine {

namespace {

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSystem::ParticleSystem() { render_.texture = SoftBlobTexture(); }

void ParticleSystem::Awake() {
  seed_ = world().System<ParticleSimulation>().NextSeed(gameObject().name());
  // Drops a generator made by a draw before Awake, so that the next draw starts from the new seed.
  random_.reset();
}

void ParticleSystem::OnEnable() {
  world().System<ParticleSimulation>().Add(*this);
  if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  world().System<ParticleSimulation>().Remove(*this);
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  gameObject().ForEachComponentInChildren<ParticleSystem>([](ParticleSystem* system) { system->PlaySelf(); });
}

void ParticleSystem::Stop(StopBehavior behavior) {
  gameObject().ForEachComponentInChildren<ParticleSystem>([behavior](ParticleSystem* system) {
    system->emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) system->particles_.clear();
  });
}

void ParticleSystem::Clear() {
  gameObject().ForEachComponentInChildren<ParticleSystem>([](ParticleSystem* system) { system->particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
  // A system already emitting keeps its clock and remainder. One that has stopped restarts its
  // clock, while its surviving particles live on.
  if (!isActiveAndEnabled() || emitting_) return;
  emitting_ = true;
  playbackTime_ = 0;
  rateRemainder_ = 0;
  // The one allocation of a run, here rather than in the middle of a frame.
  particles_.reserve(static_cast<std::size_t>(std::max(main_.maxParticles, 0)));
}

glm::mat4 ParticleSystem::simulationToWorld() const {
  return main_.simulationSpace == SimulationSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystem::Simulate(float dt, glm::vec3 gravity) {
  // Ageing comes first, so particles born this frame are drawn at age 0, where they were emitted.
  Age(dt, gravity);
  if (emitting_) EmitOver(dt);
}

void ParticleSystem::Age(float dt, glm::vec3 gravity) {
  glm::vec3 pull = gravity * (main_.gravityModifier * dt);
  // Gravity points down in the world; local particles feel it in the object's turned axes.
  if (main_.simulationSpace == SimulationSpace::Local && main_.gravityModifier != 0) {
    pull = glm::inverse(transform().rotation()) * pull;
  }
  // Dividing keeps the factor above zero for any drag of zero or more, so a long frame slows a
  // particle but never reverses it.
  const float damping = 1.0f / (1.0f + overLifetime_.drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += dt;
    if (particle.age >= particle.lifetime) {
      // Swap-remove: drawing order does not matter and nothing is allocated.
      particle = particles_.back();
      particles_.pop_back();
      // The index stays put because the particle just moved into this slot has not been aged yet.
      continue;
    }
    particle.velocity = (particle.velocity + pull) * damping;
    particle.position += particle.velocity * dt;
    const float life = particle.age / particle.lifetime;
    particle.size = particle.startSize * overLifetime_.size.Evaluate(life, 1.0f);
    particle.color = Tint(particle.startColor, overLifetime_.color.Evaluate(life, Color::White()));
    ++i;
  }
}

void ParticleSystem::EmitOver(float dt) {
  // Both ends of the span exclude the start delay. With a delay of 1, a clock at 0.9 and dt 0.2,
  // the span runs from 0 to about 0.1.
  const float from = std::max(playbackTime_ - main_.startDelay, 0.0f);
  playbackTime_ += dt;
  float to = playbackTime_ - main_.startDelay;
  if (to <= 0) return;  // still waiting out the start delay
  const bool lastSpan = !main_.looping && to >= main_.duration;
  if (!main_.looping) to = std::min(to, main_.duration);

  // The fraction carries over between frames: at 10 per second and dt 0.016 each frame adds 0.16,
  // so the seventh reaches 1.12, emits one and keeps 0.12.
  rateRemainder_ += emission_.rateOverTime * std::max(to - from, 0.0f);
  const float fromRate = std::floor(rateRemainder_);
  rateRemainder_ -= fromRate;
  Emit(static_cast<int>(fromRate) + BurstsBetween(from, to));
  // Cleared only after Emit, so the final span still gives its particles.
  if (lastSpan) emitting_ = false;
}

int ParticleSystem::BurstsBetween(float from, float to) const {
  const auto countIn = [this](float begin, float end) {
    int count = 0;
    for (const Burst& burst : emission_.bursts) {
      // The half-open span makes a burst on the boundary of two frames fire once, in the later
      // one.
      if (burst.time >= begin && burst.time < end) count += burst.count;
    }
    return count;
  };
  const float cycle = main_.duration;
  if (!main_.looping || cycle <= 0) return countIn(from, to);
  // A looping system fires its bursts again in every cycle the span touches.
  int count = 0;
  // With a cycle of 5, a span from 4.9 to 5.1 counts [4.9, 5) in the first pass and [0, 0.1) in
  // the second.
  for (float start = std::floor(from / cycle) * cycle; start < to; start += cycle) {
    count += countIn(std::max(from, start) - start, std::min(to, start + cycle) - start);
  }
  return count;
}

void ParticleSystem::Emit(int count) {
  // Particles over the limit are dropped, not postponed: the caller has already taken them off the
  // remainder.
  count = std::min(count, main_.maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const auto pick = [this](const MinMax<float>& range) {
    // Equal ends use up no random number. The number and order of draws decide every later
    // particle, so changing either changes what a seed produces.
    return range.min == range.max ? range.min : random().Range(range.min, range.max);
  };
  const bool inWorld = main_.simulationSpace == SimulationSpace::World;
  const glm::mat4 toWorld = inWorld ? transform().localToWorldMatrix() : glm::mat4(1.0f);
  // Velocity takes only the rotation, so the object's scale moves the starting point but leaves
  // the speed alone.
  const glm::quat turn = inWorld ? transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (int n = 0; n < count; ++n) {
    const ShapeSample start = shape_.Sample(random());
    Particle particle{};
    particle.position = glm::vec3(toWorld * glm::vec4(start.position, 1.0f));
    particle.velocity = turn * (start.direction * pick(main_.startSpeed));
    particle.lifetime = main_.startLifetimeMultiplier * pick(main_.startLifetime);
    particle.startSize = pick(main_.startSize);
    particle.size = particle.startSize * overLifetime_.size.Evaluate(0.0f, 1.0f);
    const MinMax<Color>& colors = main_.startColor;
    particle.startColor = colors.min == colors.max ? colors.min : Mix(colors.min, colors.max, random().Value());
    particle.color = Tint(particle.startColor, overLifetime_.color.Evaluate(0.0f, Color::White()));
    particle.rotation = pick(main_.startRotation);
    particles_.push_back(particle);
  }
}

}  // namespace engine
