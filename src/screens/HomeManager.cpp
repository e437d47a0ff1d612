#include "screens/HomeManager.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "screens/ViewManager.h"

namespace brelloq {

void HomeManager::Start() {
  world().time().targetFrameRate = 60;
  ViewManager::Instance->OnLoadingSceneDone(world().scenes().activeSceneName());
}

void HomeManager::Update() {
  const float dt = world().time().deltaTime;
  const float g = fallingSpeed;

  engine::Transform& pillar = bottomPillarTrans->transform();
  glm::vec3 angles = pillar.eulerAngles();
  angles.y += kPillarDegreesPerSecond * dt;
  pillar.SetEulerAngles(angles);

  engine::Transform& ball = mainCharacterMeshRender->transform();
  ball.SetPosition(ball.position() + glm::vec3(0, currentJumpVelocity * dt + 0.5f * g * dt * dt, 0));
  // Below g the speed is reset to g, so it never stays below it for two frames running.
  if (currentJumpVelocity < g) {
    currentJumpVelocity = g;
  } else {
    currentJumpVelocity += g * dt;
  }

  // Narrowed while falling, widened while rising or at rest; only the x scale changes.
  const bool falling = currentJumpVelocity < 0;
  glm::vec3 scale = ball.localScale();
  if (falling) {
    scale.x = scale.x > minScale ? scale.x - scalingFactor * dt : minScale;
  } else {
    scale.x = scale.x < maxScale ? scale.x + scalingFactor * dt : maxScale;
  }
  ball.SetLocalScale(scale);

  if (!falling) return;
  const float bottom = ball.position().y - mainCharacterMeshRender->bounds().extents.y;
  if (bottom - pillar.position().y <= kLandingGap) currentJumpVelocity = jumpVelocity;
}

}  // namespace brelloq
