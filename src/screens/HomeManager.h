#pragma once

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace brelloq {

// The Home scene's decor and its announcement: a ball bouncing on a turning pillar, narrowed as it
// falls and widened as it rises; on the first frame it shows the home view.
class HomeManager : public engine::Component {
 public:
  // --- authored ---
  engine::MeshRenderer* mainCharacterMeshRender = nullptr;  // the ball; its world bounds give its height
  engine::GameObject* bottomPillarTrans = nullptr;          // its origin is the top the ball lands on; it turns
  float jumpVelocity = 20;                                  // units per second upwards, given by each bounce
  float fallingSpeed = -60;       // gravity (units/s^2) and at the same time the lowest speed (units/s)
  float minScale = 0.85f;         // x scale reached while falling
  float maxScale = 1.25f;         // x scale reached while rising
  float scalingFactor = 2;        // x scale change per second
  float currentJumpVelocity = 0;  // units per second, positive upwards

  static constexpr float kPillarDegreesPerSecond = 30;
  // The ball bounces once its bottom is this close above the pillar's top.
  static constexpr float kLandingGap = 0.1f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace brelloq
