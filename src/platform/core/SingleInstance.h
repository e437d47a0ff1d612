#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace engine {

// A class's static `Instance`: the one component of that class in a world. The slot lives in the
// world (World::InstanceSlot), so each world has its own; reading `Instance` names the one in the
// world running on this thread (World::Current). Only the component itself sets it, from Awake.
//
// Two policies for a second copy, one helper each:
//   NewestInstance  the newcomer destroys the older one's whole object and takes over; a
//                   component clears the slot when it is destroyed (one scene's managers);
//   FirstInstance   the first one stays, kept across scene changes; a later copy destroys its own
//                   object at once (the view manager, the services registry).
//
// `Get()` and the conversion to a pointer are the checked reads: null when there is none (or it
// is gone). `->` and `*` are for callers that rely on one being there: a missing or destroyed
// instance fails an assert there rather than a null dereference later.

namespace instance_slots {
Component* Find(const ComponentType& type);
Component& Expect(const ComponentType& type);
void TakeOver(Component& self, const ComponentType& type);
void Release(const Component& self, const ComponentType& type);
bool Claim(Component& self, const ComponentType& type);
}  // namespace instance_slots

template <class T>
class InstanceOf {
 public:
  T* Get() const { return static_cast<T*>(instance_slots::Find(ComponentTypeOf<T>())); }
  operator T*() const { return Get(); }
  T* operator->() const { return &**this; }
  T& operator*() const { return static_cast<T&>(instance_slots::Expect(ComponentTypeOf<T>())); }
};

template <class T>
class NewestInstance : public InstanceOf<T> {
 public:
  // From T's Awake.
  void Take(T& self) { instance_slots::TakeOver(self, ComponentTypeOf<T>()); }
  // From T's OnDestroy: clears the slot if it names `self`.
  void Release(const T& self) { instance_slots::Release(self, ComponentTypeOf<T>()); }
};

template <class T>
class FirstInstance : public InstanceOf<T> {
 public:
  // From T's Awake. False when an instance is there already: `self`'s object is then destroyed,
  // and Awake must stop.
  bool Claim(T& self) { return instance_slots::Claim(self, ComponentTypeOf<T>()); }
};

}  // namespace engine
