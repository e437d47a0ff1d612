/*
 * Works out where an element lies from its parent's placement. Place handles one level: it lays
 * out the rectangle in unscaled units and carries the scale separately as a scale and an offset.
 * PlacementOf climbs to the nearest canvas, or to the topmost object, and applies Place on the way
 * back down.
 */
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

glm::vec3 RectTransform::localScale() const { return transform().localScale(); }

void RectTransform::SetLocalScale(glm::vec3 scale) { transform().SetLocalScale(scale); }

UiPlacement RectTransform::Place(const UiPlacement& parent) const {
  UiPlacement placement;
  placement.safeArea = parent.safeArea;
  glm::vec2 pivotPoint;
  if (fitsSafeArea_) {
    placement.rect = parent.safeArea;
    // The anchors are ignored here, but the pivot still matters as the point that the local scale
    // keeps fixed.
    pivotPoint = glm::mix(placement.rect.min, placement.rect.max, pivot_);
  } else {
    const glm::vec2 anchorLow = parent.rect.min + anchorMin_ * parent.rect.size();
    const glm::vec2 anchorHigh = parent.rect.min + anchorMax_ * parent.rect.size();
    // With anchors at 0 and 1 in a parent 1080 wide, a sizeDelta of -100 gives a width of 980.
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta_;
    pivotPoint = glm::mix(anchorLow, anchorHigh, pivot_) + anchoredPosition_;
    placement.rect.min = pivotPoint - pivot_ * size;
    placement.rect.max = placement.rect.min + size;
  }
  // Scaling about the pivot, then the parent's own map: p -> parent(pivot + s * (p - pivot)).
  const glm::vec2 scale{localScale()};
  placement.scale = parent.scale * scale;
  // Keeps the pivot in place: under an unscaled parent, a pivot at 100 with scale 0.5 gives offset
  // 50, and 50 + 0.5 * 100 is 100 again.
  placement.offset = parent.offset + parent.scale * (pivotPoint - scale * pivotPoint);
  return placement;
}

UiPlacement RectTransform::PlacementOf(const GameObject& object) {
  // The climb ends here, so neither a RectTransform on the canvas's object nor anything above it
  // affects the result.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootPlacement();
  UiPlacement parent;
  if (const Transform* parentTransform = object.transform().parent()) {
    parent = PlacementOf(parentTransform->gameObject());
  } else {
    parent.rect = {{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};
    parent.safeArea = parent.rect;
  }
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect ? rect->Place(parent) : parent;
}

}  // namespace engine
