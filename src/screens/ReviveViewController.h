#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brelloq {

// The revive offer: a countdown from the in-game manager's revive wait, a button that plays a
// rewarded video and a close button that pops up a second later. The game is over when the count
// runs out while the offer still stands.
class ReviveViewController : public engine::Component {
 public:
  // --- authored ---
  engine::Text* reviveCountTxt = nullptr;                       // its rectangle: x -500 hidden, 0 shown
  engine::RectTransform* reviveButtonTrans = nullptr;           // x 500 hidden, 0 shown
  engine::RectTransform* closeReviveViewButtonTrans = nullptr;  // scale 0 hidden, 1 shown

  void OnShow();
  engine::Task CROnShow();
  // One count a second; ends silently once the state has left Ingame_Revive.
  engine::Task CRReviveCountDown();

  // --- button handlers ---
  void ReviveBtn();
  void CloseReviveViewBtn();

 protected:
  void OnDisable() override;
};

}  // namespace brelloq
