/*
 * Turns pointer presses and releases into button state and clicks, and finds buttons by position
 * or by listener name. Both searches rebuild the button list from the registered canvases, so they
 * see the current layout and sort orders. The lists live in shared buffers that the next call
 * overwrites, so a caller must not hold on to one across another search.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {

bool IsHittable(const Button& button) {
  if (!button.interactable()) return false;
  const Image* image = button.GetComponent<Image>();
  return !image || image->raycastTarget();
}

}  // namespace

void EventSystem::AfterInput(World& world) {
  const Input& input = world.input();
  if (input.GetPointerDown()) {
    Button* hit = ButtonAt(input.pointerPosition());
    // Releases a button whose pointer-up never came. It must come before the new press is set,
    // because both may be the same button.
    if (Button* previous = pressed_.Get()) previous->SetPressed(false);
    if (hit) hit->SetPressed(true);
    pressed_ = hit;
    selected_ = hit;
  }
  if (input.GetPointerUp()) {
    Button* pressed = pressed_.Get();
    // The press is forgotten before Click runs the listeners, and the button is not touched again
    // after them.
    pressed_ = nullptr;
    if (!pressed) return;
    pressed->SetPressed(false);
    // The search is repeated at the release point, so a button that was covered, moved away or
    // made non-interactable while held is not clicked.
    if (ButtonAt(input.pointerPosition()) == pressed) pressed->Click();
  }
}

GameObject* EventSystem::currentSelectedGameObject() const {
  const Button* selected = selected_.Get();
  return selected ? &selected->gameObject() : nullptr;
}

Button* EventSystem::ButtonAt(glm::vec2 screenPixels) const {
  for (const Placed& placed : ButtonsTopmostFirst()) {
    // An unhittable button does not block the pointer: the search goes on to the buttons below it.
    if (IsHittable(*placed.button) && placed.rect.Contains(placed.canvas->ScreenToCanvas(screenPixels))) {
      return placed.button;
    }
  }
  return nullptr;
}

std::optional<glm::vec2> EventSystem::FindButton(std::string_view handlerName) const {
  for (const Placed& placed : ButtonsTopmostFirst()) {
    // Only the listener name is tested here, so a button that is not interactable is found as
    // well.
    if (placed.button->HasListener(handlerName)) return placed.canvas->CanvasToScreen(placed.rect.center());
  }
  return std::nullopt;
}

const PooledVector<const Canvas*>& EventSystem::CanvasesInDrawOrder() const {
  PooledVector<const Canvas*>& active = inDrawOrder_;
  active.clear();
  // Each after those of a lower or the same order: stable, and with no buffer of its own (as
  // std::stable_sort takes) for the few canvases there are.
  for (const Canvas* canvas : canvases_) {
    if (!canvas->isActiveAndEnabled()) continue;
    // upper_bound lands behind equal orders: canvases that woke with orders 0, 5, 0 come out as
    // first, third, second.
    const auto at = std::upper_bound(active.begin(), active.end(), canvas,
                                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    active.insert(at, canvas);
  }
  return active;
}

const PooledVector<EventSystem::Placed>& EventSystem::ButtonsTopmostFirst() const {
  PooledVector<Placed>& buttons = topmostFirst_;
  buttons.clear();
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    canvas->Walk([&](GameObject& object, const UiPlacement& placement) {
      Button* button = object.GetComponent<Button>();
      if (button && button->isActiveAndEnabled()) buttons.push_back({button, placement.CanvasRect(), canvas});
    });
  }
  // The walk yields drawing order, so reversing it puts the last drawn button first, across
  // canvases as well as within one.
  std::reverse(buttons.begin(), buttons.end());
  return buttons;
}

void EventSystem::Register(Canvas& canvas) { canvases_.push_back(&canvas); }

void EventSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

}  // namespace engine
