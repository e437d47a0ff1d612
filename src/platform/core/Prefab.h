#pragma once

#include <functional>

namespace engine {

class GameObject;
class World;

// A template object: authored once, cloned into new scene objects. The prototype is a real object
// tree, parked under an inactive holder so it never wakes, is never found and never updates; its
// components can be read (a pool picks the template by a field of its root component). A clone is
// a fresh build of the same tree, made by the same builder.
struct Prefab {
  using Builder = std::function<GameObject&(World&)>;

  GameObject* prototype = nullptr;
  Builder build;

  template <class T>
  T* Get() const;
};

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
T* Prefab::Get() const {
  return prototype ? prototype->GetComponent<T>() : nullptr;
}

}  // namespace engine
