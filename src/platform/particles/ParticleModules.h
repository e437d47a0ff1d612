#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/Color.h"

namespace engine {

class Texture;
class Random;

// A value drawn per particle, uniformly between min and max (equal ends: a constant).
template <class T>
struct MinMax {
  T min;
  T max;
};

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Values over a particle's life, t = age / lifetime in [0, 1], interpolated linearly between
// keys given in rising time order and held flat before the first and after the last.
template <class T>
struct Keyframes {
  struct Key {
    float time;
    T value;
  };
  PooledVector<Key> keys;  // pooled: the effects' pools clone their systems in play

  // `none` when there are no keys: the module is off.
  T Evaluate(float t, T none) const {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      const Key& next = keys[i];
      if (t > next.time) continue;
      const Key& previous = keys[i - 1];
      const float span = next.time - previous.time;
      return span > 0 ? Mix(previous.value, next.value, (t - previous.time) / span) : next.value;
    }
    return keys.back().value;
  }
};

using Gradient = Keyframes<Color>;
using Curve = Keyframes<float>;

enum class SimulationSpace {
  Local,  // particles ride along with the object
  World,  // particles stay where they were emitted
};

struct MainModule {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  float startDelay = 0;  // seconds from Play to the first emission
  // Each particle lives startLifetimeMultiplier x a factor drawn from startLifetime, so with the
  // default factor of 1 the multiplier is the lifetime in seconds (the dust is timed by it).
  MinMax<float> startLifetime{1, 1};
  float startLifetimeMultiplier = 5;
  MinMax<float> startSpeed{5, 5};       // metres per second along the shape's direction
  MinMax<float> startSize{1, 1};        // metres, the side of the drawn quad
  MinMax<float> startRotation{0, 0};    // degrees about the view axis
  MinMax<Color> startColor{Color::White(), Color::White()};  // a random blend of the two
  float gravityModifier = 0;            // times the physics gravity
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;              // emission pauses while this many are alive
  bool playOnAwake = true;              // plays whenever the object becomes active
};

struct Burst {
  float time;  // seconds into the cycle
  int count;
};

struct EmissionModule {
  float rateOverTime = 10;  // particles per second while emitting
  PooledVector<Burst> bursts;
};

enum class ParticleShape {
  Sphere,      // from the ball's volume, outwards
  Hemisphere,  // the upper (+y) half of the sphere
  Cone,        // from a disc in the x-z plane, spreading up to `angle` from +y towards its rim
  Circle,      // from a disc in the x-z plane, outwards within it
  Box,         // from the box's volume, along +y
};

// Where a new particle starts and which way it flies, in the object's local axes.
struct ShapeSample {
  glm::vec3 position;
  glm::vec3 direction;  // unit length
};

struct ShapeModule {
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;           // metres: sphere, hemisphere, cone base and circle
  float angle = 25;           // degrees: the cone's half-opening
  glm::vec3 boxSize{1.0f};    // metres: the box's full extents

  ShapeSample Sample(Random& random) const;
};

struct OverLifetimeModule {
  Gradient color;  // multiplies the start colour (alpha too); no keys: white
  Curve size;      // multiplies the start size; no keys: 1
  float drag = 0;  // 1/s: each frame the speed is divided by 1 + drag x dt
};

enum class ParticleBlend {
  Alpha,     // straight alpha over what is behind
  Additive,  // adds light: flames and sparks
};

enum class ParticleBillboard {
  View,        // the quad faces the camera, turned by the particle's rotation
  Horizontal,  // the quad lies flat in the world's x-z plane
};

// What the renderer needs besides the particles themselves.
struct ParticleRenderSettings {
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleBillboard billboard = ParticleBillboard::View;
  std::shared_ptr<const Texture> texture;  // never null once the system is made
};

}  // namespace engine
