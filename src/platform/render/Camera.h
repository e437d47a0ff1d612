#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

namespace engine {

// A perspective camera at its object's world position, looking along its local -z with +y up
// (GL convention; the object's scale is ignored). The picture's aspect is the world's screen
// width over height unless a call passes one.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // degrees, vertical
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // the clear colour

  // The first active, enabled camera in creation order; null when there is none.
  static Camera* Main(World& world);

  float aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

  // x, y in 0..1 from the bottom-left of the picture; z the distance in front of the camera in
  // world units (negative behind it).
  glm::vec3 WorldToViewport(glm::vec3 worldPoint) const;

  // Left, right, bottom, top, near, far: (n, d) with n pointing inside and n.p + d >= 0 inside.
  using Planes = std::array<glm::vec4, 6>;
  Planes FrustumPlanes(float aspect) const;
  static bool IsInside(const Planes& planes, const Bounds& box);
  // False only when the box lies wholly outside the view volume (for culling).
  bool IsVisible(const Bounds& box) const { return IsInside(FrustumPlanes(aspect()), box); }
};

}  // namespace engine
