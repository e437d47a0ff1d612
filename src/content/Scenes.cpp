#include "content/Scenes.h"

#include "content/HomeScene.h"
#include "content/LoadingScene.h"
#include "content/ServicesObject.h"
#include "content/ViewsObject.h"
#include "platform/core/World.h"

namespace brelloq {

namespace {

// The objects every scene brings: the services first, so that the advertising service listens to
// the game states before anything else of the scene does.
void BuildSharedObjects(engine::World& world) {
  BuildServicesObject(world);
  BuildViewManagerObject(world);
}

}  // namespace

void RegisterScenes(engine::World& world, const IngameGameplayOptions& ingame) {
  world.scenes().Register("Home", [](engine::World& w) {
    BuildSharedObjects(w);
    BuildHomeScene(w);
  });
  world.scenes().Register("Loading", [](engine::World& w) {
    BuildSharedObjects(w);
    BuildLoadingScene(w);
  });
  world.scenes().Register("Ingame", [ingame](engine::World& w) {
    BuildSharedObjects(w);
    BuildIngameGameplay(w, ingame);
  });
}

}  // namespace brelloq
