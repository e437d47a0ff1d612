#include "gameplay/tower/PoolManager.h"

#include "gameplay/tower/StackController.h"
#include "platform/core/World.h"

namespace brelloq {

engine::NewestInstance<PoolManager> PoolManager::Instance;

void PoolManager::Awake() { Instance.Take(*this); }

void PoolManager::OnDestroy() { Instance.Release(*this); }

StackController* PoolManager::GetStackController(brelloq::StackType stackType) {
  for (StackController* ring : listStackControl) {
    if (!ring->gameObject().activeInHierarchy() && ring->StackType() == stackType) return ring;
  }
  for (const engine::Prefab& stackTemplate : stackTemplates) {
    if (stackTemplate.Get<StackController>()->StackType() != stackType) continue;
    engine::GameObject& clone = world().Instantiate(stackTemplate);
    StackController* ring = clone.GetComponent<StackController>();
    clone.SetActive(false);
    listStackControl.push_back(ring);
    return ring;
  }
  return nullptr;
}

}  // namespace brelloq
