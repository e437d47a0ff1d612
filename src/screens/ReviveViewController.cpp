/*
 * Runs the revive offer from display to outcome. Showing it starts one task that brings the
 * elements in and another that counts down to the game over. The buttons go to the ad service or
 * the in-game manager, and hiding the view resets its layout.
 */
#include "screens/ReviveViewController.h"

#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/NumberFormat.h"
#include "screens/RectMotion.h"
#include "screens/ViewManager.h"
#include "screens/ViewSlides.h"
#include "services/AdManager.h"
#include "services/ServicesManager.h"

namespace brelloq {

void ReviveViewController::OnShow() {
  reviveCountTxt->SetText(FormatGeneral(IngameManager::Instance->ReviveWaitTime()));
  StartTask(CROnShow());
}

engine::Task ReviveViewController::CROnShow() {
  SlideToX(*reviveCountTxt->GetComponent<engine::RectTransform>(), ViewSlides::kShownX, 0.5f);
  SlideToX(*reviveButtonTrans, ViewSlides::kShownX, 0.5f);
  // Its first step runs now: the count shown by OnShow is replaced in this same frame.
  StartTask(CRReviveCountDown());
  co_await engine::WaitSeconds{1.0};
  ViewManager::Instance->ScaleRect(closeReviveViewButtonTrans, {0, 0}, {1, 1}, 0.5f);
}

engine::Task ReviveViewController::CRReviveCountDown() {
  float t = IngameManager::Instance->ReviveWaitTime();
  const float decreaseAmount = 1.0f;
  while (t > 0) {
    // Revived, or closed: the game is not declared over a second time.
    if (IngameManager::Instance->IngameState() != IngameState::Ingame_Revive) co_return;
    // Lowered before it is shown: a wait of 3 displays 2, 1 and 0, each for a second, so the whole
    // count still lasts 3 seconds.
    t -= decreaseAmount;
    reviveCountTxt->SetText(FormatGeneral(t));
    co_await engine::WaitSeconds{decreaseAmount};
  }
  IngameManager::Instance->GameOver();
}

// The countdown keeps running after the press; the ad side checks the offer again before it shows
// the video.
void ReviveViewController::ReviveBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  ServicesManager::Instance->AdManager()->ShowRewardedVideoAd();
}

void ReviveViewController::CloseReviveViewBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  IngameManager::Instance->GameOver();
}

// Back to the hidden places, because a slide starts from the current position and MoveRect does
// nothing for a rectangle already at its target.
void ReviveViewController::OnDisable() {
  SetAnchoredX(*reviveCountTxt->GetComponent<engine::RectTransform>(), ViewSlides::kReviveCountHiddenX);
  SetAnchoredX(*reviveButtonTrans, ViewSlides::kReviveButtonHiddenX);
  closeReviveViewButtonTrans->SetLocalScale({0, 0, 0});
}

}  // namespace brelloq
