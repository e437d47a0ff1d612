/*
 * Sets up the scene by creating one object with a SceneLoader component.
 */
#include "content/LoadingScene.h"

#include "platform/core/World.h"
#include "screens/SceneLoader.h"

namespace brelloq {

void BuildLoadingScene(engine::World& world) { world.CreateGameObject("Scene Loader").AddComponent<SceneLoader>(); }

}  // namespace brelloq
