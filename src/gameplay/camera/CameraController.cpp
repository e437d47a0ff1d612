/*
 * Lowers the camera after the ball by comparing its height above the last ring landed on with the
 * gap measured in Start. Each Update moves only part of the way, carrying the velocity over to the
 * next frame.
 */
#include "gameplay/camera/CameraController.h"

#include "gameplay/ball/PlayerController.h"
#include "gameplay/camera/SmoothDamp.h"
#include "platform/core/World.h"

namespace brelloq {

engine::NewestInstance<CameraController> CameraController::Instance;

void CameraController::Awake() { Instance.Take(*this); }

void CameraController::OnDestroy() { Instance.Release(*this); }

void CameraController::Start() {
  originalDistance = transform().position().y - PlayerController::Instance->transform().position().y;
}

void CameraController::Update() {
  const PlayerController& ball = *PlayerController::Instance;
  if (ball.PlayerState() != PlayerState::Player_Living) return;
  const glm::vec3 position = transform().position();
  const float d = position.y - ball.TargetY();
  // With an original gap of 5 and the camera at 15, a landing at 9 gives 6, so it heads for 14; a
  // landing at 10 or higher leaves it still.
  if (d <= originalDistance) return;
  const glm::vec3 target(position.x, ball.TargetY() + originalDistance, position.z);
  transform().SetPosition(SmoothDamp(position, target, velocity, smoothTime, world().time().deltaTime));
}

}  // namespace brelloq
