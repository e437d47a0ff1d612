#pragma once

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace brelloq {

class PlayerController;

// The ball at `position` with its mesh and material, trail, death burst and immortal flame.
PlayerController& BuildBall(engine::World& world, glm::vec3 position);

}  // namespace brelloq
