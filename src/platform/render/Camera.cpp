/*
 * Turns the camera's placement and lens settings into matrices, and those into viewport points and
 * culling planes. Nothing is cached: each call reads the transform and fields afresh. The box test
 * needs only the planes, so one set can serve many boxes.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

Camera* Camera::Main(World& world) { return world.FindObjectOfType<Camera>(); }

float Camera::aspect() const {
  const World::Screen& screen = world().screen();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewport(glm::vec3 worldPoint) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(aspect()) * view;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Camera::Planes Camera::FrustumPlanes(float aspect) const {
  // Rows of the view-projection matrix combine into the six clip planes (Gribb and Hartmann).
  const glm::mat4 m = glm::transpose(ViewProjectionMatrix(aspect));
  // After the transpose m[i] is row i, so m[3] + m[0] >= 0 means clip.x >= -clip.w.
  Planes planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

bool Camera::IsInside(const Planes& planes, const Bounds& box) {
  for (const glm::vec4& plane : planes) {
    const glm::vec3 normal(plane);
    // Distance of the box's corner furthest along the plane's inside.
    const float reach = glm::dot(glm::abs(normal), box.extents);
    // With normal (1, 0, 0), w 0 and centre x -3, half-size 2 gives -1 (outside), 4 gives 1
    // (kept).
    if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
