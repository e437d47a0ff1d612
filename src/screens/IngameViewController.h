#pragma once

#include "gameplay/manager/IngameState.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace brelloq {

class EndGameViewController;
class PlayingViewController;
class ReviveViewController;

// The in-game view: while shown it follows the game state and shows one of its three sub-views,
// the playing view at once, the revive view 1 s and the end-of-level view 0.5 s after the change.
class IngameViewController : public engine::Component {
 public:
  // --- authored ---
  PlayingViewController* playingViewControl = nullptr;
  ReviveViewController* reviveViewControl = nullptr;
  EndGameViewController* endGameViewControl = nullptr;

  PlayingViewController* PlayingViewControl() const { return playingViewControl; }

  // Starts following the game state; hiding the view stops it.
  void OnShow();
  void GameManager_GameStateChanged(brelloq::IngameState state);

  // Neither delayed switch looks at the game state again when its wait ends.
  engine::Task CRShowEndGameView();
  engine::Task CRShowReviveView();

 protected:
  void OnDisable() override;
};

}  // namespace brelloq
