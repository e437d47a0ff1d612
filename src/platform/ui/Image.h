#pragma once

#include "platform/ui/Graphic.h"

namespace engine {

// What an image shows inside its rectangle, tinted by its colour.
enum class ImageSprite { Plain, RoundedRect, Circle };

enum class FillMethod {
  None,        // the whole rectangle
  Horizontal,  // the left fillAmount of the rectangle
};

class Image : public Graphic {
 public:
  // Always in [0, 1]: values outside are clamped, and NaN counts as empty.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }

  ImageSprite sprite() const { return sprite_; }
  void SetSprite(ImageSprite sprite) { sprite_ = sprite; }
  // Canvas units, for ImageSprite::RoundedRect.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

  // Whether a button on this object can be hit through this image.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  void AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const override;

 private:
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  ImageSprite sprite_ = ImageSprite::Plain;
  float cornerRadius_ = 0;
  bool raycastTarget_ = true;
};

}  // namespace engine
