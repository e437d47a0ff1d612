/*
 * Carries a ring through one use: InitValues dresses the slices, the queries measure the ring
 * against the ball, and ShatterAllParts detaches it and starts a timed task that frees it. Being
 * inactive is what marks a ring as free to the pool, so deactivation is that task's last step.
 */
#include "gameplay/tower/StackController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

void StackController::InitValues(float yAngle, const std::vector<int>& listDeadlyPartIndex,
                                 const std::shared_ptr<engine::Material>& normalPart,
                                 const std::shared_ptr<engine::Material>& deadlyPart) {
  // With 8 slices and the list {2, 9}, slice 2 turns deadly and 9 matches nothing. Each slice is
  // written either way, so a reused ring keeps no marks from its last use.
  for (std::size_t i = 0; i < stackPartControls.size(); ++i) {
    StackPartController& part = *stackPartControls[i];
    const bool deadly = std::find(listDeadlyPartIndex.begin(), listDeadlyPartIndex.end(), static_cast<int>(i)) !=
                        listDeadlyPartIndex.end();
    part.SetDeadlyPart(deadly);
    part.SetMaterial(deadly ? deadlyPart : normalPart);
  }
  transform().SetEulerAngles(glm::vec3(0, yAngle, 0));
}

float StackController::GetYSize() const { return stackPartMeshRender->bounds().size().y; }

// A pivot at y 4 with a box 0.5 high gives 4.25.
float StackController::GetTopYAxis() const { return transform().position().y + 0.5f * GetYSize(); }

StackPartController* StackController::GetClosestStackPartController() const {
  const glm::vec3 ball = PlayerController::Instance->transform().position();
  StackPartController* best = nullptr;
  float bestDistance = 1000;
  for (StackPartController* part : stackPartControls) {
    const float distance = glm::distance(part->GetCenterMeshPosition(), ball);
    if (distance < bestDistance) {
      best = part;
      bestDistance = distance;
    }
  }
  return best;
}

void StackController::ShatterAllParts() {
  isShattered = true;
  const PlayerController* ball = PlayerController::Instance;
  world().trace().Emit("shatter", [&]() -> engine::Trace::Fields {
    return {{"y", transform().position().y}, {"immortal", ball && ball->IsImmortal()}};
  });
  // Off the pillar, the ring no longer turns with it while the slices fly; KeepWorld leaves it
  // where it was hit.
  transform().SetParent(nullptr, engine::Placement::KeepWorld);
  IngameManager::Instance->UpdateCurrentBrokenStack();
  for (StackPartController* part : stackPartControls) part->Shatter();
  StartTask(CRDisableObject());
}

engine::Task StackController::CRDisableObject() {
  co_await engine::WaitSeconds{1.0};
  // Objects attached to the slices must leave first, or they would be deactivated with the ring
  // and come back with it on its next use.
  for (StackPartController* part : stackPartControls) part->RemoveAllChilds();
  isShattered = false;
  // The slices put themselves back as they are disabled: the ring is free in the pool again.
  gameObject().SetActive(false);
}

}  // namespace brelloq
