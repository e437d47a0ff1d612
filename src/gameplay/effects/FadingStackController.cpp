#include "gameplay/effects/FadingStackController.h"

#include "common/Lerp.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

void FadingStackController::StartFade(float scaleFactor, float fadingTime) {
  if (!render) render = GetComponent<engine::MeshRenderer>();
  transform().SetLocalScale(glm::vec3(1.0f));
  StartTask(CRFading(scaleFactor, fadingTime));
}

engine::Task FadingStackController::CRFading(float scaleFactor, float fadingTime) {
  // Its template gives every copy a material of its own, so no copy of it is made here.
  const std::shared_ptr<engine::Material> material = render->sharedMaterial();
  const glm::vec3 startScale = transform().localScale();
  const glm::vec3 endScale(scaleFactor * startScale.x, 0, scaleFactor * startScale.z);
  const engine::Color startColor = material->color();
  engine::Color endColor = startColor;
  endColor.a = 0;
  float t = 0;
  while (t < fadingTime) {
    t += world().time().deltaTime;
    const float f = t / fadingTime;
    transform().SetLocalScale(LerpVector(startScale, endScale, f));
    material->SetColor(LerpColor(startColor, endColor, f));
    co_await engine::NextFrame{};
  }
  // Freed first; the task runs on to its end, so the next use starts from the same colour.
  gameObject().SetActive(false);
  material->SetColor(startColor);
}

}  // namespace brelloq
