/*
 * Switches between the in-game sub-views as the game state changes. OnShow subscribes the handler
 * and OnDisable removes the same object and method pair. The handler shows the playing view
 * directly and leaves the other two to tasks that wait first. Each switch activates its view,
 * calls that view's OnShow, and then deactivates the other two.
 */
#include "screens/IngameViewController.h"

#include <string>

#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "screens/EndGameViewController.h"
#include "screens/PlayingViewController.h"
#include "screens/ReviveViewController.h"

namespace brelloq {

void IngameViewController::OnShow() {
  IngameManager::GameStateChanged.Add(this, &IngameViewController::GameManager_GameStateChanged);
}

void IngameViewController::OnDisable() {
  IngameManager::GameStateChanged.Remove(this, &IngameViewController::GameManager_GameStateChanged);
}

void IngameViewController::GameManager_GameStateChanged(brelloq::IngameState state) {
  world().log().Line(std::string("Game state changed : ") + IngameStateName(state));
  switch (state) {
    case IngameState::Ingame_GameOver:
    case IngameState::Ingame_CompletedLevel:
      StartTask(CRShowEndGameView());
      break;
    case IngameState::Ingame_Playing:
      playingViewControl->gameObject().SetActive(true);
      playingViewControl->OnShow();
      reviveViewControl->gameObject().SetActive(false);
      endGameViewControl->gameObject().SetActive(false);
      break;
    case IngameState::Ingame_Revive:
      StartTask(CRShowReviveView());
      break;
  }
}

engine::Task IngameViewController::CRShowEndGameView() {
  // The previous sub-view stays up during the wait. The end view reads the game state in its own
  // OnShow, so it presents the state at that later moment.
  co_await engine::WaitSeconds{0.5};
  endGameViewControl->gameObject().SetActive(true);
  endGameViewControl->OnShow();
  reviveViewControl->gameObject().SetActive(false);
  playingViewControl->gameObject().SetActive(false);
}

engine::Task IngameViewController::CRShowReviveView() {
  co_await engine::WaitSeconds{1.0};
  reviveViewControl->gameObject().SetActive(true);
  reviveViewControl->OnShow();
  playingViewControl->gameObject().SetActive(false);
  endGameViewControl->gameObject().SetActive(false);
}

}  // namespace brelloq
