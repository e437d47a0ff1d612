#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace brelloq {

// Lays the level's palette on the looks the level start does not colour itself (LevelPalette
// says how): the sky as drawn, the deadly slices, the pillar, the finishing platform, the
// confetti and the top bar. Made after the in-game manager, so its first frame comes after the
// level start has set the level's colours; everything it changes is look, nothing the game reads.
class LevelLook : public engine::Component {
 public:
  std::shared_ptr<engine::Material> pillar;
  std::shared_ptr<engine::Material> platformBody;
  std::shared_ptr<engine::Material> platformBullseye;
  std::shared_ptr<engine::Material> platformBand;
  // Each takes one colour of the level in turn: the ball's, the groups', and a light accent.
  std::vector<engine::ParticleSystem*> confetti;

 protected:
  void Start() override;
};

}  // namespace brelloq
