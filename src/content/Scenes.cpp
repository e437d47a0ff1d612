#include "content/Scenes.h"

#include "platform/World.h"

namespace brelloq {

void RegisterScenes(engine::World& world, const SceneOptions& options) {
  (void)options;
  for (const char* name : {"Home", "Loading", "Ingame"}) {
    world.scenes().Register(name, [](engine::World&) {});
  }
}

}  // namespace brelloq
