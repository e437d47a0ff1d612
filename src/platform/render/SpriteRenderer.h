#pragma once

#include <memory>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite in its object's local x-y plane, tinted, alpha blended, both faces visible.
// Sprites draw with the transparent geometry, after the opaque queue; among sprites a higher
// sortingOrder draws later (on top), equal orders draw back to front.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite(std::move(sprite)) {}

  Sprite sprite;
  int sortingOrder = 0;
  // Null: "Sprites/Default". The tint multiplies the material's colour and the texture.
  std::shared_ptr<Material> sharedMaterial;

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // The sprite's rectangle as a local box (zero depth in z).
  Bounds localBounds() const;
  Bounds bounds() const;

 private:
  Color color_ = Color::White();
};

}  // namespace engine
