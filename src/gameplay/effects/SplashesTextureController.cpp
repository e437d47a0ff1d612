/*
 * Tints a splash with a random opacity, then fades it frame by frame over a random time.
 */
#include "gameplay/effects/SplashesTextureController.h"

#include "common/Lerp.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace brelloq {

void SplashesTextureController::FadeOut(engine::Color color) {
  const float alpha = world().random().Range(0.4f, 0.8f);
  spRender->SetColor(engine::Color(color.r, color.g, color.b, alpha));
  StartTask(FadingOut());
}

engine::Task SplashesTextureController::FadingOut() {
  const float fadingTime = world().random().Range(1.0f, 3.0f);  // seconds
  // Read after FadeOut has set the tint, so the fade starts from the drawn alpha.
  const engine::Color startColor = spRender->color();
  engine::Color endColor = startColor;
  endColor.a = 0;
  float t = 0;
  while (t < fadingTime) {
    t += world().time().deltaTime;
    spRender->SetColor(LerpColor(startColor, endColor, t / fadingTime));
    co_await engine::NextFrame{};
  }
  // The faded colour can stay: the next FadeOut sets a fresh one before its task starts.
  gameObject().SetActive(false);
}

}  // namespace brelloq
