#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brelloq {

// The end-of-level view: the result, the level a tap starts, and the ways on. A tap anywhere but
// on a button plays "Ingame" again (the next level, or the same one after a failure).
class EndGameViewController : public engine::Component {
 public:
  static constexpr engine::Color kCompletedColor{0, 1, 0, 1};
  static constexpr engine::Color kFailedColor{1, 0, 0, 1};

  // --- authored ---
  engine::Text* levelResultTxt = nullptr;                    // its rectangle: x -700 hidden, 0 shown
  engine::Text* nextLevelTxt = nullptr;                      // its rectangle: x 700 hidden, 0 shown
  engine::RectTransform* tapToNextLevelTextTrans = nullptr;  // the prompt after a completion
  engine::RectTransform* tapToReplayTextTrans = nullptr;     // the prompt after a failure
  engine::RectTransform* homeButtonViewTrans = nullptr;      // x -150 hidden, 30 shown

  void OnShow();

  // --- button handlers ---
  void HomeBtn();
  void NativeShareBtn();

 protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace brelloq
