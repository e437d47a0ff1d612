/*
 * Converts the world's screen size and safe insets into canvas units and walks the object tree
 * with the resulting placements. ScaleFactor is the base of the size, safe area and point
 * conversions, and nothing is cached, so a resized screen takes effect on the next call. Walk
 * starts from RootPlacement and passes each placement down to the children. Between Awake and
 * OnDestroy the canvas is listed in the event system.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// A child that is inactive or has a canvas of its own is skipped before the recursion, so its
// whole subtree is left out too.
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
  // A screen with no area (a minimised window) keeps the reference scale rather than dividing by 0.
  const World::Screen& screen = world().screen();
  if (screen.width <= 0 || screen.height <= 0) return 1.0f;
  // The smaller ratio wins, so neither side falls below the reference: 1440 x 1920 pixels give
  // min(1.33, 1) = 1 and a canvas of 1440 x 1920 units.
  return std::min(static_cast<float>(screen.width) / kReferenceWidth,
                  static_cast<float>(screen.height) / kReferenceHeight);
}

glm::vec2 Canvas::CanvasSize() const {
  const World::Screen& screen = world().screen();
  if (screen.width <= 0 || screen.height <= 0) return {kReferenceWidth, kReferenceHeight};
  return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / ScaleFactor();
}

UiRect Canvas::SafeArea() const {
  const World::SafeInsets& insets = world().safeInsets();
  const float scale = ScaleFactor();
  // A negative inset counts as 0, so the safe area never reaches past the canvas.
  const auto units = [scale](int pixels) { return static_cast<float>(std::max(pixels, 0)) / scale; };
  const glm::vec2 size = CanvasSize();
  UiRect safe{{units(insets.left), units(insets.bottom)}, size - glm::vec2(units(insets.right), units(insets.top))};
  // Insets that meet or cross leave an empty area between them rather than a reversed one.
  for (int axis = 0; axis < 2; ++axis) {
    // The midpoint is worked out before either edge is overwritten: edges at 800 and 480 both
    // become 640.
    if (safe.min[axis] > safe.max[axis]) safe.min[axis] = safe.max[axis] = 0.5f * (safe.min[axis] + safe.max[axis]);
  }
  return safe;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPixels) const {
  const float scale = ScaleFactor();
  // The y flip happens in pixels, before the division; CanvasToScreen undoes the two steps in the
  // opposite order.
  return {screenPixels.x / scale, (static_cast<float>(world().screen().height) - screenPixels.y) / scale};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  const float scale = ScaleFactor();
  return {canvasPoint.x * scale, static_cast<float>(world().screen().height) - canvasPoint.y * scale};
}

UiPlacement Canvas::RootPlacement() const {
  UiPlacement root;
  root.rect = {{0.0f, 0.0f}, CanvasSize()};
  root.safeArea = SafeArea();
  return root;
}

void Canvas::Walk(const Visitor& visit) const {
  const UiPlacement root = RootPlacement();
  visit(gameObject(), root);
  WalkChildren(gameObject(), root, visit);
}

void Canvas::Awake() { world().System<EventSystem>().Register(*this); }

// The event system holds a plain pointer to this canvas, which must leave the list before the
// object goes.
void Canvas::OnDestroy() { world().System<EventSystem>().Unregister(*this); }

}  // namespace engine
