#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class SpriteRenderer;
}

namespace brelloq {

// A flat splash decal tinted with the ball's colour, fading out over one to three seconds, then
// freeing itself for reuse.
class SplashesTextureController : public engine::Component {
 public:
  engine::SpriteRenderer* spRender = nullptr;  // authored; never looked up

  // Only the colour's red, green and blue are used; the alpha is drawn in [0.4, 0.8].
  void FadeOut(engine::Color color);

 private:
  engine::Task FadingOut();
};

}  // namespace brelloq
