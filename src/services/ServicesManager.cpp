/*
 * Defines the shared registry instance and has each registry claim it on waking.
 */
#include "services/ServicesManager.h"

namespace brelloq {

engine::FirstInstance<ServicesManager> ServicesManager::Instance;

void ServicesManager::Awake() { Instance.Claim(*this); }

}  // namespace brelloq
