#pragma once

#include "platform/core/Color.h"
#include "platform/core/FrameSystem.h"

namespace engine {

// Per-world lighting settings, reached through world.System<RenderSettings>(). Takes no part in
// the frame; it is a system only to be owned by the world.
class RenderSettings : public FrameSystem {
 public:
  Color ambientColor{0.35f, 0.35f, 0.35f, 1.0f};  // added to every lit surface
  // Linear fog over the camera's distance: meshes fade from fogStartDistance on into what lies
  // behind them, the backdrop (or the camera's background colour), and are gone at fogEndDistance.
  bool fog = false;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
};

}  // namespace engine
