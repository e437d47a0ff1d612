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
    // Put away inside the build: a new ring wakes (Awake, OnEnable) when it is first taken out,
    // instead of being enabled, disabled and enabled again.
    engine::World::CreationScope scope(world());
    engine::GameObject& clone = world().Instantiate(stackTemplate);
    StackController* ring = clone.GetComponent<StackController>();
    clone.SetActive(false);
    listStackControl.push_back(ring);
    return ring;
  }
  return nullptr;
}

}  // namespace brelloq
