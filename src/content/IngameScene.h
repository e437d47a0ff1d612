#pragma once

#include <vector>

#include "gameplay/level/LevelConfig.h"

namespace engine {
class World;
}

namespace brelloq {

// What the command line and the tools may change about the Ingame scene's gameplay.
struct IngameGameplayOptions {
  int testingLevel = 0;  // the in-game manager's testingLevel: 0 plays the saved level
  // The level table to play, kept by the caller for the world's life (the scene reads it in
  // place). Null: levels.json is read from the world's content folder when the scene is built.
  const std::vector<LevelConfig>* levelTable = nullptr;
};

// Lays out the Ingame scene's gameplay: sun, camera with the background and the celebration
// effects, center and bottom pillars, ring pool, effects, ball and in-game manager, in that
// order (the ball's first frame runs before the manager's level start). The views are added by
// the screens.
void BuildIngameGameplay(engine::World& world, const IngameGameplayOptions& options);

}  // namespace brelloq
