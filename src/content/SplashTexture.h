#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace brelloq {

// The splash decal's picture: a white paint splat with a ragged rim and a few droplets, its shape
// in a soft alpha so the sprite's tint colours it. Made once, shared by every splash.
std::shared_ptr<engine::Texture> SplashTexture();

}  // namespace brelloq
