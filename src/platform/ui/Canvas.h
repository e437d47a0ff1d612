#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiPlacement.h"

namespace engine {

// The root of an interface tree. Laid out for a 1080 x 1920 portrait reference and scaled to the
// screen by matching the width: the canvas is always 1080 units wide and as tall as the screen's
// aspect makes it (2400 units on a 720 x 1600 phone). A canvas always covers the whole screen,
// whatever its own transform or parents.
//
// Canvas space: origin at the bottom-left corner of the screen, y up, in canvas units. Screen
// space: pixels, origin top left, y down (as the pointer reports).
//
// Canvases draw in ascending sort order, ties in the order they woke; each draws its tree in
// hierarchy order, parents before children and later siblings on top. A canvas below another
// canvas's object is drawn as its own tree, not as part of the outer one.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  using Visitor = std::function<void(GameObject&, const UiPlacement&)>;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // Canvas units; x is always kReferenceWidth.
  glm::vec2 CanvasSize() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // The whole canvas, with no scale: what the top elements lay out in.
  UiPlacement RootPlacement() const;
  // Calls `visit` for this object and every object below it that is active, in drawing order,
  // with its placement. Objects without an interface rectangle take their parent's placement.
  void Walk(const Visitor& visit) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int sortOrder_ = 0;
};

}  // namespace engine
