#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"

namespace engine {

class TrailRenderer;

// Records every drawn trail's position once a frame, after the frame's motion and before the
// render. Trails register themselves (world.System<TrailSystem>()).
class TrailSystem : public FrameSystem {
 public:
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);
  void BeforeRender(World& world, float deltaTime) override;

 private:
  std::vector<TrailRenderer*> trails_;  // registration order
};

}  // namespace engine
