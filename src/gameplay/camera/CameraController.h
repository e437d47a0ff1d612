#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace brelloq {

// Keeps the camera above the ball as it works down the tower: it follows the top of the ring the
// ball last landed on, never the bouncing ball, only while the ball lives, and never rises.
class CameraController : public engine::Component {
 public:
  // One per world (the balance report runs a world on each core).
  static engine::NewestInstance<CameraController> Instance;

  float smoothTime = 0.2f;  // authored; seconds to close most of the gap

  glm::vec3 Velocity() const { return velocity; }
  float OriginalDistance() const { return originalDistance; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  glm::vec3 velocity{0.0f};    // units per second, kept from frame to frame
  float originalDistance = 0;  // the camera's height above the ball on the first frame
};

}  // namespace brelloq
