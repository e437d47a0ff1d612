/*
 * Shrinks a splash's picture once the parent ring has shattered, and restores its full size on
 * reuse.
 */
#include "gameplay/effects/SplashShatterLook.h"

#include <algorithm>

#include "gameplay/tower/StackController.h"
#include "platform/core/World.h"

namespace brelloq {

void SplashShatterLook::OnEnable() {
  sinceShatter_ = 0;
  if (picture) picture->SetLocalScale(glm::vec3(1));  // unset while the template is being made
}

void SplashShatterLook::Update() {
  const engine::Transform* parent = transform().parent();
  const StackController* ring = parent ? parent->gameObject().GetComponent<StackController>() : nullptr;
  if (!picture || !ring || !ring->IsShattered()) return;
  sinceShatter_ += world().time().deltaTime;
  // With 0.15 s to vanish, 0.05 s after the shatter leaves about 0.67 of the size; a time of zero
  // or less hides it at once without dividing.
  const float left = vanishSeconds > 0 ? std::max(0.0f, 1 - sinceShatter_ / vanishSeconds) : 0.0f;
  picture->SetLocalScale(glm::vec3(left));
}

}  // namespace brelloq
