#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UiPlacement.h"

namespace engine {

class UiDrawList;

// An interface element that draws: an image or a text label.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // Adds this element's quads, laid out at `placement`, with its colour multiplied by `tint`
  // (a pressed button's tint, else white).
  virtual void AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const = 0;

 protected:
  Color TintedColor(Color tint) const {
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a};
  }

 private:
  Color color_ = Color::White();
};

}  // namespace engine
