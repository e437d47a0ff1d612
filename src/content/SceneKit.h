#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace engine {
class GameObject;
class Material;
class Transform;
class World;
}  // namespace engine

namespace brelloq {

// The pieces the Home and the Ingame scenes lay out the same way.

// A material of the self-illuminated diffuse look in `color`: everything solid in the game.
std::shared_ptr<engine::Material> LitMaterial(engine::Color color);

// The sun: a directional light at `position` shining towards `target`.
engine::Transform& BuildSun(engine::World& world, glm::vec3 position, glm::vec3 target);

// The main camera at `position` looking at `lookAt`, with the background gradient behind
// everything as its child and the scene fading into it with distance; returns the camera's
// object. The gradient's material is `background`.
engine::GameObject& BuildCamera(engine::World& world, glm::vec3 position, glm::vec3 lookAt,
                                std::shared_ptr<engine::Material>& background);

}  // namespace brelloq
