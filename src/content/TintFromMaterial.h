#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace brelloq {

// Gives effects the colour of a material that changes from level to level (the ball's): the
// particles' start colours and a trail's colours take its red, green and blue, keeping their own
// alpha, when the object is enabled (a burst shown and played at once) and every frame after.
class TintFromMaterial : public engine::Component {
 public:
  std::shared_ptr<engine::Material> source;
  std::vector<engine::ParticleSystem*> systems;
  // How much lighter than the colour the second start colour is, 0..1, so pieces vary.
  float lighterShare = 0.3f;
  engine::TrailRenderer* trail = nullptr;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace brelloq
