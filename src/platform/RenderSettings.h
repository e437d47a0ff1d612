#pragma once

#include "platform/Color.h"
#include "platform/FrameSystem.h"

namespace engine {

// Per-world lighting settings, reached through world.System<RenderSettings>(). Takes no part in
// the frame; it is a system only to be owned by the world.
class RenderSettings : public FrameSystem {
 public:
  Color ambientColor{0.35f, 0.35f, 0.35f, 1.0f};  // added to every lit surface
};

}  // namespace engine
