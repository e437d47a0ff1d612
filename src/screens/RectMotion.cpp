/*
 * Moves a rectangle horizontally while keeping its current y, either eased by the view manager or
 * at once.
 */
#include "screens/RectMotion.h"

#include "platform/ui/RectTransform.h"
#include "screens/ViewManager.h"

namespace brelloq {

void SlideToX(engine::RectTransform& rect, float x, float seconds) {
  const glm::vec2 from = rect.anchoredPosition();
  ViewManager::Instance->MoveRect(&rect, from, {x, from.y}, seconds);
}

void SetAnchoredX(engine::RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.anchoredPosition().y}); }

}  // namespace brelloq
