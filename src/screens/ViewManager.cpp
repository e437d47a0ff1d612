#include "screens/ViewManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/Lerp.h"
#include "common/easing/EasyType.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/HomeViewController.h"
#include "screens/IngameViewController.h"
#include "screens/LoadingViewController.h"
#include "screens/SceneLoader.h"
#include "services/ServicesManager.h"
#include "services/SoundManager.h"

namespace brelloq {

engine::FirstInstance<ViewManager> ViewManager::Instance;

namespace {

// The time loop of every motion task: once `start` has agreed (false ends the task at once),
// each frame adds the frame's game time to t and hands `step` the EaseInOutQuart factor of
// t / duration, clamped to [0, 1]. There is no final snap: the last factor is that of the last
// t, which lies at or past the duration, so a long last frame leaves the motion short of its end.
engine::Task CREasing(engine::World* world, float duration, std::function<bool()> start,
                      std::function<void(float)> step) {
  if (!start()) co_return;
  float t = 0;
  while (t < duration) {
    t += world->time().deltaTime;
    const float f = EasyType::MatchedLerpType(LerpType::EaseInOutQuart, t / duration);
    step(std::clamp(f, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

glm::vec2 Lerp(glm::vec2 from, glm::vec2 to, float t) { return from + (to - from) * t; }

// Whole canvas units, ties to even.
glm::vec2 Rounded(glm::vec2 position) { return {std::nearbyint(position.x), std::nearbyint(position.y)}; }

}  // namespace

void ViewManager::Awake() { Instance.Claim(*this); }

void ViewManager::OnLoadingSceneDone(const std::string& sceneName) {
  engine::GameObject& home = homeViewControl->gameObject();
  engine::GameObject& loading = loadingViewControl->gameObject();
  engine::GameObject& ingame = ingameViewControl->gameObject();
  if (sceneName == "Home") {
    home.SetActive(true);
    homeViewControl->OnShow();
    loading.SetActive(false);
    ingame.SetActive(false);
  } else if (sceneName == "Ingame") {
    ingame.SetActive(true);
    ingameViewControl->OnShow();
    loading.SetActive(false);
    home.SetActive(false);
  } else if (sceneName == "Loading") {
    loading.SetActive(true);
    loadingViewControl->OnShow();
    ingame.SetActive(false);
    home.SetActive(false);
  }
}

void ViewManager::MoveRect(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime) {
  StartTask(CRMovingRect(rect, startPos, endPos, movingTime));
}

void ViewManager::ScaleRect(engine::RectTransform* rect, glm::vec2 startScale, glm::vec2 endScale, float scalingTime) {
  StartTask(CRScalingRect(rect, startScale, endScale, scalingTime));
}

engine::Task ViewManager::CRMovingRect(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos,
                                       float movingTime) {
  const auto start = [rect, startPos, endPos] {
    if (Rounded(rect->anchoredPosition()) == endPos) return false;  // already there: not touched
    rect->SetAnchoredPosition(startPos);
    return true;
  };
  const auto step = [rect, startPos, endPos](float f) { rect->SetAnchoredPosition(Lerp(startPos, endPos, f)); };
  return CREasing(&world(), movingTime, start, step);
}

// The z scale is always 0: interface elements are flat.
engine::Task ViewManager::CRScalingRect(engine::RectTransform* rect, glm::vec2 startScale, glm::vec2 endScale,
                                        float scalingTime) {
  const auto start = [rect, startScale] {
    rect->SetLocalScale({startScale, 0.0f});
    return true;
  };
  const auto step = [rect, startScale, endScale](float f) {
    rect->SetLocalScale({Lerp(startScale, endScale, f), 0.0f});
  };
  return CREasing(&world(), scalingTime, start, step);
}

engine::Task ViewManager::CRFadingImage(engine::Image* image, float startAlpha, float endAlpha, float fadingTime) {
  // The colours are taken when the task starts, from the image's colour at that moment.
  auto colors = std::make_shared<std::pair<engine::Color, engine::Color>>();
  const auto start = [image, startAlpha, endAlpha, colors] {
    const engine::Color c = image->color();
    *colors = {{c.r, c.g, c.b, startAlpha}, {c.r, c.g, c.b, endAlpha}};
    image->SetColor(colors->first);
    return true;
  };
  const auto step = [image, colors](float f) { image->SetColor(LerpColor(colors->first, colors->second, f)); };
  return CREasing(&world(), fadingTime, start, step);
}

void ViewManager::LoadScene(std::string sceneName, float delay) {
  StartTask(CRLoadingScene(std::move(sceneName), delay));
}

engine::Task ViewManager::CRLoadingScene(std::string sceneName, float delay) {
  co_await engine::WaitSeconds{delay};
  SceneLoader::SetTargetScene(sceneName);
  world().scenes().LoadScene("Loading");
}

void ViewManager::PlayClickButtonSound() {
  // A run that builds only the screens (a test) has no services to sound through.
  ServicesManager* services = ServicesManager::Instance.Get();
  if (!services) return;
  brelloq::SoundManager* sounds = services->SoundManager();
  sounds->PlayOneSound(sounds->button);
}

}  // namespace brelloq
