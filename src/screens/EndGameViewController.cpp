/*
 * Presents the outcome of a level and turns the next free press into a scene load. OnShow picks
 * the text, colour and prompt from the game state and starts the motions; OnDisable puts the
 * pieces back at their hidden places and scales for the next show. Update takes presses that leave
 * nothing selected, while the handlers below it serve the buttons.
 */
#include "screens/EndGameViewController.h"

#include <string>

#include "gameplay/level/PreferencesKey.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/RectMotion.h"
#include "screens/ViewManager.h"
#include "screens/ViewSlides.h"
#include "services/ServicesManager.h"
#include "services/ShareManager.h"

namespace brelloq {
namespace {

constexpr float kSlideSeconds = 0.5f;
// The pop starts together with the slides and outlasts them by 0.25 s, so the prompt settles last.
constexpr float kPopSeconds = 0.75f;
constexpr float kSceneChangeDelay = 0.3f;

// The component lookup is dereferenced directly, so the text's object must carry a RectTransform.
engine::RectTransform& RectOf(const engine::Text& text) { return *text.GetComponent<engine::RectTransform>(); }

}  // namespace

void EndGameViewController::OnShow() {
  ViewManager& views = *ViewManager::Instance.Get();
  switch (IngameManager::Instance->IngameState()) {
    case IngameState::Ingame_CompletedLevel:
      levelResultTxt->SetText("LEVEL COMPLETED !");
      levelResultTxt->SetColor(kCompletedColor);
      tapToReplayTextTrans->gameObject().SetActive(false);
      tapToNextLevelTextTrans->gameObject().SetActive(true);
      views.ScaleRect(tapToNextLevelTextTrans, {0, 0}, {1, 1}, kPopSeconds);
      break;
    case IngameState::Ingame_GameOver:
      levelResultTxt->SetText("LEVEL FAILED !");
      levelResultTxt->SetColor(kFailedColor);
      tapToReplayTextTrans->gameObject().SetActive(true);
      tapToNextLevelTextTrans->gameObject().SetActive(false);
      views.ScaleRect(tapToReplayTextTrans, {0, 0}, {1, 1}, kPopSeconds);
      break;
    // In any other state the earlier text and prompts stay as they were, and the slides below
    // still run.
    default:
      break;
  }
  SlideToX(RectOf(*levelResultTxt), ViewSlides::kShownX, kSlideSeconds);
  SlideToX(RectOf(*nextLevelTxt), ViewSlides::kShownX, kSlideSeconds);
  SlideToX(*homeButtonViewTrans, ViewSlides::kHomeButtonShownX, kSlideSeconds);
  // The level stored by now is the one a tap starts.
  nextLevelTxt->SetText("NEXT LEVEL: " + std::to_string(world().prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK, 0)));
}

void EndGameViewController::OnDisable() {
  SetAnchoredX(RectOf(*levelResultTxt), ViewSlides::kResultHiddenX);
  SetAnchoredX(RectOf(*nextLevelTxt), ViewSlides::kNextLevelHiddenX);
  // OnShow pops up just one prompt, but both are collapsed here, so this code need not know which
  // one it was.
  tapToNextLevelTextTrans->SetLocalScale({0, 0, 0});
  tapToReplayTextTrans->SetLocalScale({0, 0, 0});
  SetAnchoredX(*homeButtonViewTrans, ViewSlides::kHomeButtonHiddenX);
}

// A press on one of the view's buttons selects it, so it is not a tap on the screen.
void EndGameViewController::Update() {
  if (!world().input().GetPointerDown()) return;
  // The check relies on the event system having handled this press already; otherwise it would see
  // the selection from before it.
  if (world().System<engine::EventSystem>().currentSelectedGameObject()) return;
  ViewManager& views = *ViewManager::Instance.Get();
  views.PlayClickButtonSound();
  views.LoadScene("Ingame", kSceneChangeDelay);
}

void EndGameViewController::HomeBtn() {
  ViewManager& views = *ViewManager::Instance.Get();
  views.PlayClickButtonSound();
  views.LoadScene("Home", kSceneChangeDelay);
}

void EndGameViewController::NativeShareBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  ServicesManager::Instance->ShareManager()->NativeShare();
}

}  // namespace brelloq
