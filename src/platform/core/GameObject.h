#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

// A scene object: a transform, an active flag and components. Owned by its world; everything
// else refers to it. Created through World::CreateGameObject or World::Instantiate.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();
  // From the thread's pool of reused blocks, as components are.
  static void* operator new(std::size_t size) { return BlockPool::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }
  using Components = PooledVector<std::unique_ptr<Component>>;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable / OnDisable for every component whose active state changes, at once.
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyed_; }
  // Kept across scene changes (only meaningful on a root object).
  bool keptAcrossScenes() const { return keptAcrossScenes_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  // This object and its descendants, depth first; inactive ones too.
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren() const;
  // The same components handed to `visit` in place, in the same order, with nothing allocated.
  // `visit` must not add or remove components or children below this object.
  template <class T, class Visit>
  void ForEachComponentInChildren(Visit&& visit) const;

  const Components& components() const { return components_; }

  // Sets the parent, keeping the world placement.
  void SetParent(GameObject* parent) { transform_.SetParent(parent ? &parent->transform() : nullptr); }

 private:
  friend class Transform;
  friend class World;

  Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
  void OnParentChanged();
  void TraceViewChange() const;
  void RefreshHierarchyState();
  bool ParentActiveInHierarchy() const;

  World& world_;
  std::string name_;
  Transform transform_;
  Components components_;
  std::size_t worldIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool keptAcrossScenes_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component), ComponentTypeOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* found = GetComponent<T>()) return found;
  for (const Transform* child : transform_.children()) {
    if (auto* found = child->gameObject().GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
  std::vector<T*> found;
  ForEachComponentInChildren<T>([&found](T* component) { found.push_back(component); });
  return found;
}

template <class T, class Visit>
void GameObject::ForEachComponentInChildren(Visit&& visit) const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) visit(typed);
  }
  for (const Transform* child : transform_.children()) child->gameObject().ForEachComponentInChildren<T>(visit);
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
