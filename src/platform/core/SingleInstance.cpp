/*
 * Looks up, sets and clears the running world's one-per-class slots, and settles which object dies
 * when a second copy wakes.
 */
#include "platform/core/SingleInstance.h"

#include <cassert>

#include "platform/core/World.h"

namespace engine::instance_slots {

Component* Find(const ComponentType& type) {
  World* world = World::Current();
  return world ? world->InstanceSlot(type).Get() : nullptr;
}

Component& Expect(const ComponentType& type) {
  Component* instance = Find(type);
  assert(instance && "no live Instance of this class in the running world");
  return *instance;
}

void TakeOver(Component& self, const ComponentType& type) {
  Handle<Component>& slot = self.world().InstanceSlot(type);
  Component* older = slot.Get();
  // A repeated call by the component already in the slot destroys nothing.
  if (older && older != &self) self.world().Destroy(older->gameObject());
  slot = &self;
}

void Release(const Component& self, const ComponentType& type) {
  Handle<Component>& slot = self.world().InstanceSlot(type);
  // Another component's entry is left as it is.
  if (slot.Get() == &self) slot = nullptr;
}

bool Claim(Component& self, const ComponentType& type) {
  Handle<Component>& slot = self.world().InstanceSlot(type);
  if (const Component* first = slot.Get(); first && first != &self) {
    // The object's memory stays in the world's graveyard until CollectGarbage, so the caller's
    // Awake can still return.
    self.world().Destroy(self.gameObject());
    return false;
  }
  slot = &self;
  self.world().DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace engine::instance_slots
