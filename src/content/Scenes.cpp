#include "content/Scenes.h"

#include "content/HomeScene.h"
#include "content/IngameScene.h"
#include "content/LoadingScene.h"
#include "content/ServicesObject.h"
#include "content/ViewsObject.h"
#include "platform/World.h"

namespace brelloq {

namespace {

// The objects every scene brings: the services first, so that the advertising service listens to
// the game states before anything else of the scene does.
void BuildSharedObjects(engine::World& world) {
  BuildServicesObject(world);
  BuildViewManagerObject(world);
}

}  // namespace

void RegisterScenes(engine::World& world, const SceneOptions& options) {
  world.scenes().Register("Home", [](engine::World& w) {
    BuildSharedObjects(w);
    BuildHomeScene(w);
  });
  world.scenes().Register("Loading", [](engine::World& w) {
    BuildSharedObjects(w);
    BuildLoadingScene(w);
  });
  const IngameGameplayOptions gameplay{options.testingLevel, options.levelTable};
  world.scenes().Register("Ingame", [gameplay](engine::World& w) {
    BuildSharedObjects(w);
    BuildIngameGameplay(w, gameplay);
  });
}

}  // namespace brelloq
