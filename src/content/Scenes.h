#pragma once

#include <vector>

#include "gameplay/level/LevelConfig.h"

namespace engine {
class World;
}

namespace brelloq {

// What the command line may change about the authored scenes.
struct SceneOptions {
  int testingLevel = 0;  // the in-game manager's testingLevel: 0 plays the saved level
  // The level table, read and checked once at start-up; null: read at each Ingame build.
  const std::vector<LevelConfig>* levelTable = nullptr;
};

// Registers "Home", "Loading" and "Ingame" with their builders. Each scene carries its own copy of
// the services registry and of the view manager, first, so that any scene can open a run: the
// first copies live across scene changes and the later ones destroy themselves on creation.
void RegisterScenes(engine::World& world, const SceneOptions& options);

}  // namespace brelloq
