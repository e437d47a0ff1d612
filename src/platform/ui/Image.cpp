#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

// A texture sprite with no texture yet draws as a plain rectangle.
UiQuadKind KindOf(ImageSprite sprite, bool hasTexture) {
  switch (sprite) {
    case ImageSprite::RoundedRect: return UiQuadKind::RoundedRect;
    case ImageSprite::Circle: return UiQuadKind::Circle;
    case ImageSprite::Texture: return hasTexture ? UiQuadKind::Texture : UiQuadKind::Plain;
    case ImageSprite::Plain: break;
  }
  return UiQuadKind::Plain;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetTexture(std::shared_ptr<const Texture> texture) {
  texture_ = std::move(texture);
  sprite_ = ImageSprite::Texture;
}

void Image::AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const {
  UiRect visibleLayout = placement.rect;
  if (fillMethod_ == FillMethod::Horizontal) {
    visibleLayout.max.x = visibleLayout.min.x + fillAmount_ * placement.rect.size().x;
  }
  UiQuad quad;
  quad.kind = KindOf(sprite_, texture_ != nullptr);
  quad.rect = placement.CanvasRect();
  quad.visible = placement.ToCanvas(visibleLayout);
  const glm::vec2 size = quad.visible.size();
  if (size.x <= 0 || size.y <= 0) return;
  quad.color = TintedColor(tint);
  const glm::vec2 shapeSize = quad.rect.size();
  const float scale = std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
  quad.cornerRadius = std::min(cornerRadius_ * scale, 0.5f * std::min(shapeSize.x, shapeSize.y));
  quad.texture = quad.kind == UiQuadKind::Texture ? texture_.get() : nullptr;
  list.Add(quad);
}

}  // namespace engine
