#include "screens/LoadingViewController.h"

#include <algorithm>
#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SceneLoader.h"

namespace brelloq {

void LoadingViewController::OnShow() {
  loadingSlider->SetFillAmount(0);
  StartTask(CRFillLoadingSlider());
}

void LoadingViewController::SetLoadingText(std::string text) { loadingTxt->SetText(std::move(text)); }

engine::Task LoadingViewController::CRFillLoadingSlider() {
  const float fillingTime = 0.5f;
  SceneLoader* loader = world().FindObjectOfType<SceneLoader>();
  loader->StartTask(loader->LoadingScene(fillingTime + 0.1f));
  // The bar stops at 0.99, never 1: it is full only when the next scene is in place.
  float t = 0;
  while (t < fillingTime) {
    t += world().time().deltaTime;
    loadingSlider->SetFillAmount(0.99f * std::clamp(t / fillingTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

}  // namespace brelloq
