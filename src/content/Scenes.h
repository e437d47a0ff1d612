#pragma once

#include "content/IngameScene.h"

namespace engine {
class World;
}

namespace brelloq {

// Registers "Home", "Loading" and "Ingame" with their builders; `ingame` is what the command line
// may change about the Ingame scene. Each scene carries its own copy of the services registry and
// of the view manager, first, so that any scene can open a run: the first copies live across
// scene changes and the later ones destroy themselves on creation.
void RegisterScenes(engine::World& world, const IngameGameplayOptions& ingame);

}  // namespace brelloq
