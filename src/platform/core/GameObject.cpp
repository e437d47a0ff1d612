#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {
  components_.reserve(4);  // most objects carry a few: one allocation instead of several
}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_.RegisterComponent(ref, type);
  world_.WakeOrQueue(ref);
  return ref;
}

bool GameObject::ParentActiveInHierarchy() const {
  const Transform* parent = transform_.parent();
  return !parent || parent->gameObject().activeInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  TraceViewChange();
  RefreshHierarchyState();
}

// Views (objects that carry a ...ViewController) report being shown or hidden in the trace.
void GameObject::TraceViewChange() const {
  if (!world_.trace().IsOpen()) return;
  for (const auto& component : components_) {
    const std::string& type = component->TypeName();
    if (type.ends_with("ViewController")) {
      world_.trace().Emit("view", {{"object", type}, {"active", activeSelf_}});
      return;
    }
  }
}

void GameObject::OnParentChanged() { RefreshHierarchyState(); }

// Brings this object and its subtree in line with its own flag and its parent's state, calling
// the components whose state changes, parents before children.
void GameObject::RefreshHierarchyState() {
  if (destroyed_) return;
  const bool nowActive = activeSelf_ && ParentActiveInHierarchy();
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (!activeInHierarchy_) {
      component.RunDisable();
    } else if (world_.creationDepth_ > 0 && !component.awoken_) {
      world_.pendingWake_.push_back(&component);  // wakes when the build is in place
    } else {
      component.RunAwake();
      if (activeInHierarchy_) component.RunEnable();
    }
    if (activeInHierarchy_ != nowActive) return;  // a callback flipped us back; it has done the rest
  }
  // By index: a callback may re-parent a child; each child still present is brought in line.
  for (std::size_t i = 0; i < transform_.children().size(); ++i) {
    transform_.children()[i]->gameObject().RefreshHierarchyState();
  }
}

}  // namespace engine
