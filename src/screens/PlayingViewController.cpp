/*
 * Shows the level progress and the immortal-mode meter during play. The meter has two phases, told
 * apart by isCountingImmortalMode: while it is false, UpdateImmortalModeTimeView fills the meter
 * from the reported time; once full, the flag is set and CRCountingImmortalMode drains the meter,
 * then clears the flag.
 */
#include "screens/PlayingViewController.h"

#include <algorithm>
#include <string>

#include "common/easing/EasyType.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ViewManager.h"
#include "screens/ViewSlides.h"

namespace brelloq {
namespace {

constexpr engine::Color kFillingColor{1, 1, 1, 1};
constexpr engine::Color kCountingColor{1, 0, 1, 1};

}  // namespace

void PlayingViewController::OnShow() {
  const glm::vec2 barPos = topBarTrans->anchoredPosition();
  ViewManager::Instance->MoveRect(topBarTrans, barPos, {barPos.x, ViewSlides::kTopBarShownY}, 0.5f);
  immortalModeTimeSlider->SetColor(kFillingColor);
  // Left true by an unfinished countdown, this flag would make UpdateImmortalModeTimeView ignore
  // its reports.
  isCountingImmortalMode = false;
  const IngameManager& game = *IngameManager::Instance;
  currentLevelTxt->SetText(std::to_string(game.CurrentLevel()));
  nextLevelTxt->SetText(std::to_string(game.CurrentLevel() + 1));
  // After a revive the bar keeps its progress.
  if (!game.IsRevived()) levelSliderImg->SetFillAmount(0);
}

void PlayingViewController::OnDisable() {
  topBarTrans->SetAnchoredPosition({topBarTrans->anchoredPosition().x, ViewSlides::kTopBarHiddenY});
}

void PlayingViewController::UpdateLevelProgress(float levelProgress) { levelSliderImg->SetFillAmount(levelProgress); }

void PlayingViewController::UpdateImmortalModeTimeView(float currentTimeCount, float timeCountToEnableImmortalMode) {
  if (isCountingImmortalMode) return;
  if (currentTimeCount > 0 && !immortalModeTimeCountView->activeInHierarchy()) {
    immortalModeTimeCountView->SetActive(true);
  } else if (currentTimeCount <= 0 && immortalModeTimeCountView->activeInHierarchy()) {
    immortalModeTimeCountView->SetActive(false);
  }
  // The threshold must be above 0. A count of 3 out of 4 fills 0.75 and returns below; 4 out of 4
  // fills 1 and starts the countdown.
  immortalModeTimeSlider->SetFillAmount(currentTimeCount / timeCountToEnableImmortalMode);
  // The image clamps, so every ratio of 1 or more reads back as exactly 1.
  if (immortalModeTimeSlider->fillAmount() != 1.0f) return;
  immortalModeTimeSlider->SetColor(kCountingColor);
  // Set before the task starts, so that the next report cannot start a second countdown.
  isCountingImmortalMode = true;
  StartTask(CRCountingImmortalMode());
}

// Empties the meter over exactly the immortal-mode time, whatever the ball reports meanwhile.
engine::Task PlayingViewController::CRCountingImmortalMode() {
  const float countingTime = PlayerController::Instance->ImmortalModeTime();
  float t = 0;
  while (t < countingTime) {
    t += world().time().deltaTime;
    const float f = EasyType::MatchedLerpType(LerpType::Liner, t / countingTime);
    // The last step can carry t past countingTime; the clamp makes the meter end at exactly 0. A
    // countingTime of 0 skips the loop, and with it the division.
    immortalModeTimeSlider->SetFillAmount(1 - std::clamp(f, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  immortalModeTimeSlider->SetColor(kFillingColor);
  immortalModeTimeCountView->SetActive(false);
  isCountingImmortalMode = false;
}

}  // namespace brelloq
