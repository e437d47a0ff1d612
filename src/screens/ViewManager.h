#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Task.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace brelloq {

class HomeViewController;
class IngameViewController;
class LoadingViewController;

// The one screen switcher. It lives across every scene with the home, loading and in-game views
// below it, shows the view of the scene that has just started, and runs the interface motion and
// the delayed scene change for every view, so they go on while the view that asked is hidden.
class ViewManager : public engine::Component {
 public:
  // The surviving manager: the first one created. A later copy destroys itself on creation.
  static engine::FirstInstance<ViewManager> Instance;

  // --- authored ---
  brelloq::HomeViewController* homeViewControl = nullptr;
  brelloq::LoadingViewController* loadingViewControl = nullptr;
  brelloq::IngameViewController* ingameViewControl = nullptr;

  brelloq::HomeViewController* HomeViewController() const { return homeViewControl; }
  brelloq::LoadingViewController* LoadingViewController() const { return loadingViewControl; }
  brelloq::IngameViewController* IngameViewController() const { return ingameViewControl; }

  // Shows the view of "Home", "Ingame" or "Loading" (exact, case-sensitive) and hides the other
  // two; any other name changes nothing.
  void OnLoadingSceneDone(const std::string& sceneName);

  // Positions are anchored positions and scales interface scales, in canvas units; times are
  // seconds of game time. Each runs its CR... task on this manager.
  void MoveRect(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime);
  void ScaleRect(engine::RectTransform* rect, glm::vec2 startScale, glm::vec2 endScale, float scalingTime);
  engine::Task CRMovingRect(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime);
  engine::Task CRScalingRect(engine::RectTransform* rect, glm::vec2 startScale, glm::vec2 endScale, float scalingTime);
  // Alphas in 0..1; the image keeps its own r, g, b.
  engine::Task CRFadingImage(engine::Image* image, float startAlpha, float endAlpha, float fadingTime);

  // After `delay` seconds of game time, goes to "Loading", which then loads `sceneName`.
  void LoadScene(std::string sceneName, float delay);
  engine::Task CRLoadingScene(std::string sceneName, float delay);

  // The services' button clip, once.
  void PlayClickButtonSound();

 protected:
  void Awake() override;
};

}  // namespace brelloq
