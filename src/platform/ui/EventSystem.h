#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

// The interface's pointer handling, right after the pointer is latched each frame. On pointer
// down the topmost hittable button under the pointer becomes the current selection and is held
// pressed; a press that hits no button clears the selection. On pointer up over the button that
// was pressed, that button is clicked. A press and a release within one frame count as both, in
// that order. The selection stays until the next press.
//
// Hittable: on an active canvas, active in the hierarchy, enabled, interactable, and with no image
// on its own object that has raycastTarget off. Topmost: the last one drawn.
// Reached as world.System<EventSystem>(); every canvas registers itself when it wakes.
class EventSystem : public FrameSystem {
 public:
  void AfterInput(World& world) override;

  GameObject* currentSelectedGameObject() const;
  Button* ButtonAt(glm::vec2 screenPixels) const;
  // The centre, in screen pixels, of the topmost active, enabled button with a listener of that
  // name ("HomeViewController.PlayBtn"), for input scripts that click by name; it may lie off the
  // screen while the button slides in. Nothing when no such button is active.
  std::optional<glm::vec2> FindButton(std::string_view handlerName) const;

  // Active, enabled canvases, in drawing order; good until the next call (the list keeps its
  // buffer, in pooled blocks, so that a press in play allocates nothing, also in a new world).
  const PooledVector<const Canvas*>& CanvasesInDrawOrder() const;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  struct Placed {
    Button* button;
    UiRect rect;  // canvas space
    const Canvas* canvas;
  };
  // Every active, enabled button of the active canvases, topmost first; good until the next call.
  const PooledVector<Placed>& ButtonsTopmostFirst() const;

  std::vector<Canvas*> canvases_;  // in the order they woke
  // The last answers of the two above, kept for their buffers.
  mutable PooledVector<const Canvas*> inDrawOrder_;
  mutable PooledVector<Placed> topmostFirst_;
  Handle<Button> selected_;
  Handle<Button> pressed_;
};

}  // namespace engine
