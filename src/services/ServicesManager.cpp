#include "services/ServicesManager.h"

#include "platform/core/World.h"

namespace brelloq {

engine::Handle<ServicesManager> ServicesManager::Instance;

void ServicesManager::Awake() {
  if (Instance && Instance.Get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(gameObject());
}

}  // namespace brelloq
