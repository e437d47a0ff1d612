#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of everything attached to a scene object. The engine calls, in this order:
//   Awake, OnEnable   when the component is created on an active object (a scene build or a clone
//                     runs them once the whole build is in place), else at its first activation;
//   Start             once, on the first frame it is active, before its first Update;
//   Update            every frame while it is enabled and its object is active in the hierarchy;
//   OnDisable         when it is disabled or its object leaves the active hierarchy;
//   OnDestroy         when its object is destroyed, after OnDisable.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  // From the thread's pool of reused blocks: a clone made in steady play allocates nothing.
  static void* operator new(std::size_t size) { return BlockPool::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return enableCalled_; }
  bool IsDestroyed() const { return destroyed_; }
  // The class name, without namespaces ("PlayerController").
  const std::string& TypeName() const { return type_->name; }

  template <class T>
  T* GetComponent() const;

  // Runs the task's first step at once; the task belongs to this component from then on. It ends
  // when its routine returns, when the component is disabled, or when its object is deactivated
  // or destroyed. A disabled component, or one on an inactive or destroyed object, starts nothing.
  void StartTask(Task task);
  void StopAllTasks();

  // A token that expires when the component is destroyed: see Handle.
  std::weak_ptr<const void> LifeToken() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Components that do not override it are dropped from the frame's update list.
  virtual void Update() { updateIsDefault_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class TaskScheduler;

  void RunAwake();
  void RunEnable();
  void RunDisable();

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t creationIndex_ = 0;  // the world's creation order
  mutable std::shared_ptr<const void> lifeToken_;  // made when a Handle first asks
  int liveTasks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool updateIsDefault_ = false;
};

// A reference that notices when its component has been destroyed, for pointers that can outlive
// their object (a service that lives across scenes calling into the current scene). Get() is the
// checked read (null once the component is gone); `->` asserts that it is still there.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* component) : component_(component), token_(component ? component->LifeToken() : std::weak_ptr<const void>{}) {}

  T* Get() const { return token_.expired() ? nullptr : component_; }
  T* operator->() const {
    assert(Get() && "the component behind this handle was destroyed");
    return component_;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* component_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine

// Component::GetComponent needs the whole GameObject; it is defined there.
#include "platform/core/GameObject.h"
