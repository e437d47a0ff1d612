#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame: the interface's event system, the physics,
// the particles and trails. Each hook runs at its fixed place in World::Frame.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Step 2, right after the pointer is latched.
  virtual void AfterInput(World&) {}
  // Step 3, once per fixed step of Time::kFixedStepSeconds.
  virtual void PhysicsStep(World&, float) {}
  // After the frame tasks, before drawing: simulations that move what is drawn.
  virtual void BeforeRender(World&, float) {}
};

}  // namespace engine
