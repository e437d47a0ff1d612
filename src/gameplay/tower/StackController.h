#pragma once

#include <memory>
#include <vector>

#include "gameplay/level/StackType.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace brelloq {

class StackPartController;

// A ring of the tower. Free in the pool while inactive, placed on the pillar while active and
// whole, shattered (detached, slices flying) for one second after the ball smashes it.
class StackController : public engine::Component {
 public:
  // Authored on the template.
  brelloq::StackType stackType = brelloq::StackType::STACK_8_PARTS;
  // Its world box gives the ring's height and top; the ring's pivot is at its vertical middle.
  engine::MeshRenderer* stackPartMeshRender = nullptr;
  // The slices; a slice's index here is the one the deadly-slice lists name. In pooled blocks, as
  // the ring's objects are: a clone allocates nothing.
  engine::PooledVector<StackPartController*> stackPartControls;

  brelloq::StackType StackType() const { return stackType; }
  bool IsShattered() const { return isShattered; }

  // Marks the listed slices deadly with `deadlyPart` and the others normal with `normalPart`
  // (indices naming no slice are ignored), then sets the ring's world yaw to `yAngle` degrees.
  void InitValues(float yAngle, const std::vector<int>& listDeadlyPartIndex,
                  const std::shared_ptr<engine::Material>& normalPart,
                  const std::shared_ptr<engine::Material>& deadlyPart);
  // World units; right whether or not the ring is active.
  float GetYSize() const;
  // World height of the ring's top surface.
  float GetTopYAxis() const;
  // The slice nearest to the ball, the earlier one on a tie; null when all are 1000 or more away.
  StackPartController* GetClosestStackPartController() const;
  void ShatterAllParts();

 private:
  engine::Task CRDisableObject();

  bool isShattered = false;
};

}  // namespace brelloq
