#include "platform/particles/ParticleModules.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Random.h"

namespace engine {

namespace {

// Uniform over the unit sphere's surface.
glm::vec3 RandomDirection(Random& random) {
  const float y = random.Range(-1.0f, 1.0f);
  const float around = random.Range(0.0f, glm::two_pi<float>());
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {ring * std::cos(around), y, ring * std::sin(around)};
}

}  // namespace

ShapeSample ShapeModule::Sample(Random& random) const {
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      glm::vec3 direction = RandomDirection(random);
      if (shape == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
      // The cube root spreads the points evenly through the volume, not bunched at the centre.
      return {direction * (radius * std::cbrt(random.Value())), direction};
    }
    case ParticleShape::Cone:
    case ParticleShape::Circle: {
      const float around = random.Range(0.0f, glm::two_pi<float>());
      // The square root spreads the points evenly over the disc.
      const float reach = std::sqrt(random.Value());
      const glm::vec3 outwards(std::cos(around), 0.0f, std::sin(around));
      if (shape == ParticleShape::Circle) return {outwards * (radius * reach), outwards};
      // A point further out on the base leans further from the axis, up to the full angle.
      const float lean = glm::radians(angle) * reach;
      return {outwards * (radius * reach), outwards * std::sin(lean) + glm::vec3(0.0f, std::cos(lean), 0.0f)};
    }
    case ParticleShape::Box: {
      const glm::vec3 half = boxSize * 0.5f;
      const glm::vec3 position(random.Range(-half.x, half.x), random.Range(-half.y, half.y),
                               random.Range(-half.z, half.z));
      return {position, glm::vec3(0.0f, 1.0f, 0.0f)};
    }
  }
  return {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
}

}  // namespace engine
