#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

namespace engine {

// The root of an interface tree. Laid out for a 1080 x 1920 portrait reference and scaled to the
// screen so that the reference always fits: one canvas unit is min(width / 1080, height / 1920)
// pixels. A portrait phone's canvas is 1080 units wide and as tall as its aspect makes it (2400
// on a 720 x 1600 phone); a tablet's, a square's or a landscape window's is 1920 units tall and
// wider than 1080 (3413 on a 1280 x 720 window). Elements anchored to an edge or a corner stay
// there, those anchored to the middle stay in the middle, and nothing is ever cut or squeezed.
// A canvas always covers the whole screen, whatever its own transform or parents.
//
// The safe area is the canvas less the screen's safe insets (a notch, rounded corners, the
// system's bars): elements that must be seen and touched lay out inside it (RectTransform's
// FitSafeArea), backdrops may cover the whole canvas.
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
  // Canvas units; at least the reference in both directions.
  glm::vec2 CanvasSize() const;
  // The part of the canvas no inset covers, in canvas space.
  UiRect SafeArea() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // The whole canvas, with no scale, and its safe area: what the top elements lay out in.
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
