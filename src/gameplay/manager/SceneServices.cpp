/*
 * Looks up the registry's Instance on every call and caches nothing, so callers follow a registry
 * that appears or goes between calls.
 */
#include "gameplay/manager/SceneServices.h"

#include "screens/IngameViewController.h"
#include "screens/PlayingViewController.h"
#include "screens/ViewManager.h"
#include "services/ServicesManager.h"

namespace brelloq {

ViewManager* Views() { return ViewManager::Instance.Get(); }

PlayingViewController* PlayingView() {
  ViewManager* views = Views();
  // Only the view manager is tested: its IngameViewController() is dereferenced at once, so it
  // must be non-null whenever a ViewManager exists.
  return views ? views->IngameViewController()->PlayingViewControl() : nullptr;
}

SoundManager* Sounds() {
  ServicesManager* services = ServicesManager::Instance.Get();
  return services ? services->SoundManager() : nullptr;
}

ShareManager* Sharing() {
  ServicesManager* services = ServicesManager::Instance.Get();
  return services ? services->ShareManager() : nullptr;
}

AdManager* Ads() {
  ServicesManager* services = ServicesManager::Instance.Get();
  return services ? services->AdManager() : nullptr;
}

}  // namespace brelloq
