#pragma once

namespace brelloq {

// The anchored positions, in canvas units, that the views slide their elements between: shown on
// the screen, hidden off it. The scenes' builders lay each element out at its hidden place, with
// anchors that keep the shown places on the screen and the hidden ones off it.
struct ViewSlides {
  static constexpr float kShownX = 0;

  // Home view: the title, the level line, and the settings column (closed: hidden).
  static constexpr float kTitleHiddenX = -700;
  static constexpr float kLevelLineHiddenX = -600;
  static constexpr float kColumnHiddenX = -150;

  // In-game views: the playing view's top bar comes down; the revive view's count and button
  // come in from either side.
  static constexpr float kTopBarHiddenY = 150;
  static constexpr float kTopBarShownY = 0;
  static constexpr float kReviveCountHiddenX = -500;
  static constexpr float kReviveButtonHiddenX = 500;

  // End-of-level view.
  static constexpr float kResultHiddenX = -700;
  static constexpr float kNextLevelHiddenX = 700;
  static constexpr float kHomeButtonShownX = 30;
  static constexpr float kHomeButtonHiddenX = -150;
};

}  // namespace brelloq
