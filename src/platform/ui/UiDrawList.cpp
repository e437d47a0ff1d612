/*
 * Flattens the active canvases into one ordered quad list: each canvas is walked in turn, and the
 * enabled graphics append their own quads.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine {

void UiDrawList::Build(const EventSystem& events) {
  quads_.clear();
  canvasSize_ = {};
  for (const Canvas* canvas : events.CanvasesInDrawOrder()) {
    // With several canvases the last one visited decides the size.
    canvasSize_ = canvas->CanvasSize();
    canvas->Walk([this](GameObject& object, const UiPlacement& placement) {
      const Button* button = object.GetComponent<Button>();
      // A button tints the graphics on its own object, not those on its children.
      const Color tint = button ? button->CurrentTint() : Color::White();
      for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->isActiveAndEnabled()) graphic->AppendTo(*this, placement, tint);
      }
    });
  }
}

}  // namespace engine
