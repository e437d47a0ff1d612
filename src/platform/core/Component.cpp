#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::StartTask(Task task) {
  // Only an enabled component of an active object runs tasks: disabling it, deactivating or
  // destroying its object ends them, so a task started otherwise (in OnDisable or OnDestroy too)
  // would never end.
  if (destroyed_ || !enabled_ || gameObject_->IsDestroyed() || !gameObject_->activeInHierarchy()) return;
  world().tasks().Start(*this, std::move(task));
}

void Component::StopAllTasks() { world().tasks().StopAll(*this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before its first activation too: a disabled component keeps no task.
  if (!enabled) StopAllTasks();
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enableCalled_ || destroyed_ || !enabled_) return;
  enableCalled_ = true;
  if (!started_) world().QueueStart(*this);
  OnEnable();
}

std::weak_ptr<const void> Component::LifeToken() const {
  if (destroyed_) return {};
  if (!lifeToken_) lifeToken_ = std::make_shared<int>(0);
  return lifeToken_;
}

void Component::RunDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  StopAllTasks();
  OnDisable();
}

}  // namespace engine
