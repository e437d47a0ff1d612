#pragma once

#include <vector>

#include "gameplay/level/StackType.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/SingleInstance.h"

namespace brelloq {

class StackController;

// Hands out rings: a free one of the wanted kind, or a new clone of the kind's template. Rings
// are never destroyed while the scene lasts; the list only grows.
class PoolManager : public engine::Component {
 public:
  // One per world (the balance report runs a world on each core).
  static engine::NewestInstance<PoolManager> Instance;

  // Authored: one template per StackType the levels use; their roots carry a StackController.
  std::vector<engine::Prefab> stackTemplates;

  // Returned with its scene object inactive; the caller places and activates it. A new clone has
  // not woken yet: its Awake and OnEnable run at that activation. Null when no template has
  // that kind.
  StackController* GetStackController(brelloq::StackType stackType);

  // Every ring cloned so far, in order of creation; in pooled blocks, as the rings are.
  using Rings = engine::PooledVector<StackController*>;
  const Rings& ListStackControl() const { return listStackControl; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Rings listStackControl;
};

}  // namespace brelloq
