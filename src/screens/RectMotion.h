#pragma once

namespace engine {
class RectTransform;
}

namespace brelloq {

// Slides the rectangle from where it is now to (x, its y) over `seconds`, on the view manager
// (ViewManager::MoveRect), so the slide goes on when the view that asked is hidden.
void SlideToX(engine::RectTransform& rect, float x, float seconds);

// Puts the rectangle at (x, its y) at once: the off-screen place a hidden view leaves it in.
void SetAnchoredX(engine::RectTransform& rect, float x);

}  // namespace brelloq
