#include "gameplay/tower/CenterPillarController.h"

#include <glm/vec3.hpp>

#include "platform/core/World.h"

namespace brelloq {

void CenterPillarController::OnSetup(const CenterPillarData& centerPillarData) {
  if (world().random().Value() > 0.5f) turn = -turn;
  StartTask(CRRotating(centerPillarData));
}

engine::Task CenterPillarController::CRRotating(CenterPillarData centerPillarData) {
  glm::vec3 rotateDir(0.0f);
  float timeTemp = 0;       // seconds left in the run
  float rotatingSpeed = 0;  // degrees per second
  while (true) {
    // A new run; one whose drawn duration is not positive is skipped within the frame.
    turn = -turn;
    rotateDir = turn < 0 ? glm::vec3(0, -1, 0) : glm::vec3(0, 1, 0);
    timeTemp = world().random().Range(centerPillarData.MinRotatingTime(), centerPillarData.MaxRotatingTime());
    rotatingSpeed = world().random().Range(centerPillarData.MinRotatingSpeed(), centerPillarData.MaxRotatingSpeed());
    while (timeTemp > 0) {
      timeTemp -= world().time().deltaTime;
      co_await engine::NextFrame{};
      const float dt = world().time().deltaTime;
      transform().SetEulerAngles(transform().eulerAngles() + rotateDir * rotatingSpeed * dt);
    }
  }
}

}  // namespace brelloq
