/*
 * Scales the turn by the frame time: a frame of 0.1 s lowers the yaw by 1 degree.
 */
#include "gameplay/camera/CameraRotator.h"

#include "platform/core/World.h"

namespace brelloq {

void CameraRotator::Update() {
  const float dt = world().time().deltaTime;
  transform().SetEulerAngles(transform().eulerAngles() + glm::vec3(0, -kDegreesPerSecond * dt, 0));
}

}  // namespace brelloq
