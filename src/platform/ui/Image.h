#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace engine {

class Texture;

// What an image shows inside its rectangle, tinted by its colour.
enum class ImageSprite { Plain, RoundedRect, Circle, Texture };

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
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  // Also switches the sprite to ImageSprite::Texture.
  void SetTexture(std::shared_ptr<const Texture> texture);

  // Whether a button on this object can be hit through this image.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  void AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const override;

 private:
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  ImageSprite sprite_ = ImageSprite::Plain;
  float cornerRadius_ = 0;
  std::shared_ptr<const Texture> texture_;
  bool raycastTarget_ = true;
};

}  // namespace engine
