#include "content/ViewsObject.h"

#include "content/views/HomeView.h"
#include "content/views/IngameView.h"
#include "content/views/LoadingView.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "screens/ViewManager.h"

namespace brelloq {

engine::GameObject& BuildViewManagerObject(engine::World& world) {
  // The manager wakes first, before anything below it: a later copy goes before its views wake.
  const engine::World::CreationScope scope(world);
  engine::GameObject& root = world.CreateGameObject("View Manager");
  auto& manager = root.AddComponent<ViewManager>();
  root.AddComponent<engine::Canvas>();
  manager.homeViewControl = &views::BuildHomeView(root);
  manager.loadingViewControl = &views::BuildLoadingView(root);
  manager.ingameViewControl = &views::BuildIngameView(root);
  return root;
}

}  // namespace brelloq
