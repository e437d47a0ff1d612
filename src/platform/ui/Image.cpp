/*
 * Turns an image's sprite, fill, colour and corner radius into a single quad in canvas space. The
 * full shape and its visible part are kept apart, so a partial fill does not change the shape.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

UiQuadKind KindOf(ImageSprite sprite) {
  switch (sprite) {
    case ImageSprite::RoundedRect: return UiQuadKind::RoundedRect;
    case ImageSprite::Circle: return UiQuadKind::Circle;
    case ImageSprite::Plain: break;
  }
  return UiQuadKind::Plain;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // NaN needs its own test, since std::clamp would pass it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const {
  UiRect visibleLayout = placement.rect;
  if (fillMethod_ == FillMethod::Horizontal) {
    // Cut before ToCanvas, so the fill follows the element's scale: 0.25 of a 200-unit width
    // leaves 50.
    visibleLayout.max.x = visibleLayout.min.x + fillAmount_ * placement.rect.size().x;
  }
  UiQuad quad;
  quad.kind = KindOf(sprite_);
  quad.rect = placement.CanvasRect();
  quad.visible = placement.ToCanvas(visibleLayout);
  const glm::vec2 size = quad.visible.size();
  if (size.x <= 0 || size.y <= 0) return;
  quad.color = TintedColor(tint);
  const glm::vec2 shapeSize = quad.rect.size();
  const float scale = std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
  // Capped at half the shorter side: a radius of 30 on a 100 x 40 shape becomes 20.
  quad.cornerRadius = std::min(cornerRadius_ * scale, 0.5f * std::min(shapeSize.x, shapeSize.y));
  list.Add(quad);
}

}  // namespace engine
