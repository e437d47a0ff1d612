#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace brelloq {

// The playing view: the top bar with the current and next level and the level progress, and the
// immortal-mode meter, which is hidden (no smash time), filling (white) or counting down the
// immortal mode (magenta, the ball's reports ignored).
class PlayingViewController : public engine::Component {
 public:
  // --- authored ---
  engine::RectTransform* topBarTrans = nullptr;  // y 0 shown, 150 hidden
  engine::Text* currentLevelTxt = nullptr;
  engine::Text* nextLevelTxt = nullptr;
  engine::Image* levelSliderImg = nullptr;                  // level progress = fill amount
  engine::GameObject* immortalModeTimeCountView = nullptr;  // the meter
  engine::Image* immortalModeTimeSlider = nullptr;          // the meter's fill

  void OnShow();
  // levelProgress: broken rings over the level's rings, 0..1.
  void UpdateLevelProgress(float levelProgress);
  // Seconds of smash time so far and seconds that start immortal mode; every frame while the ball lives.
  void UpdateImmortalModeTimeView(float currentTimeCount, float timeCountToEnableImmortalMode);
  engine::Task CRCountingImmortalMode();

  bool IsCountingImmortalMode() const { return isCountingImmortalMode; }

 protected:
  void OnDisable() override;

 private:
  bool isCountingImmortalMode = false;
};

}  // namespace brelloq
