#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace engine {

// Small pictures made in code for particle quads: white, with the shape in the alpha channel, so
// the particle's colour tints it. Made once and shared for the whole program. The GL particle pass
// draws both by the same formulas instead of reading them (keep the two alike).

constexpr int kParticleTextureSize = 64;  // texels a side

// Alpha falls smoothly from 1 at the centre to 0 at the rim: dust, flame, bursts.
std::shared_ptr<const Texture> SoftBlobTexture();
// An opaque square with a one-pixel soft edge: confetti.
std::shared_ptr<const Texture> SquareTexture();

}  // namespace engine
