#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

namespace engine {

// The layout rectangle of an interface element, in canvas units. Its anchors are fractions of
// the parent's rectangle (0,0 bottom left, 1,1 top right); the anchored position is the offset of
// the pivot from the anchor point that the pivot picks between the two anchors; sizeDelta is what
// the rectangle adds to the distance between its anchors (its size when both anchors meet).
// The local scale is the object's Transform local scale: it scales the element and everything
// below it about the pivot, for drawing and hit-testing alike. The Transform's position and
// rotation play no part in the layout.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
  glm::vec3 localScale() const;
  void SetLocalScale(glm::vec3 scale);
  // An element that fits the safe area takes the canvas's safe area as its rectangle, whatever
  // its anchors, size and position: the frame for everything that must be seen and touched. It
  // belongs directly under the canvas or under elements that fill it unscaled.
  bool fitsSafeArea() const { return fitsSafeArea_; }
  void SetFitSafeArea(bool fits) { fitsSafeArea_ = fits; }

  // The rectangle as drawn and hit-tested, in canvas space, every scale applied. On the canvas's
  // own object it is the whole canvas.
  UiRect CanvasRect() const { return PlacementOf(gameObject()).CanvasRect(); }

  // This element's placement inside a parent placed at `parent`.
  UiPlacement Place(const UiPlacement& parent) const;
  // The placement of any object, from its canvas down; outside any canvas the parent of the top
  // element is the reference 1080 x 1920 rectangle.
  static UiPlacement PlacementOf(const GameObject& object);

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
  bool fitsSafeArea_ = false;
};

}  // namespace engine
