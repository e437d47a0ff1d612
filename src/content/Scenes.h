#pragma once

namespace engine {
class World;
}

namespace brelloq {

// What the command line may change about the authored scenes.
struct SceneOptions {
  int testingLevel = 0;  // the in-game manager's testingLevel: 0 plays the saved level
};

// Registers "Home", "Loading" and "Ingame" with their builders.
void RegisterScenes(engine::World& world, const SceneOptions& options);

}  // namespace brelloq
