#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

void WalkChildren(const GameObject& parent, const UiPlacement& parentPlacement, const Canvas::Visitor& visit) {
  for (const Transform* childTransform : parent.transform().children()) {
    GameObject& child = childTransform->gameObject();
    if (!child.activeSelf() || child.GetComponent<Canvas>()) continue;
    const RectTransform* rect = child.GetComponent<RectTransform>();
    const UiPlacement placement = rect ? rect->Place(parentPlacement) : parentPlacement;
    visit(child, placement);
    WalkChildren(child, placement, visit);
  }
}

}  // namespace

float Canvas::ScaleFactor() const {
  // A screen with no width (a minimised window) keeps the reference scale rather than dividing by 0.
  const int width = world().screen().width;
  return width > 0 ? static_cast<float>(width) / kReferenceWidth : 1.0f;
}

glm::vec2 Canvas::CanvasSize() const {
  return {kReferenceWidth, static_cast<float>(world().screen().height) / ScaleFactor()};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPixels) const {
  const float scale = ScaleFactor();
  return {screenPixels.x / scale, (static_cast<float>(world().screen().height) - screenPixels.y) / scale};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  const float scale = ScaleFactor();
  return {canvasPoint.x * scale, static_cast<float>(world().screen().height) - canvasPoint.y * scale};
}

UiPlacement Canvas::RootPlacement() const {
  UiPlacement root;
  root.rect = {{0.0f, 0.0f}, CanvasSize()};
  return root;
}

void Canvas::Walk(const Visitor& visit) const {
  const UiPlacement root = RootPlacement();
  visit(gameObject(), root);
  WalkChildren(gameObject(), root, visit);
}

void Canvas::Awake() { world().System<EventSystem>().Register(*this); }

void Canvas::OnDestroy() { world().System<EventSystem>().Unregister(*this); }

}  // namespace engine
