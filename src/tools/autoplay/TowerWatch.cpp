/*
 * Follows the tower from frame to frame: once per level it lists the rings from the top down, then
 * moves a cursor past the broken ones and measures the pillar's turn. Slice centres are worked out
 * when first asked for and kept in one array, with an offset per ring. Lookups count from the
 * cursor, so Refresh has to come first in a frame.
 */
#include "tools/autoplay/TowerWatch.h"

#include <algorithm>
#include <cmath>

#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

namespace {

bool IsStanding(const StackController& ring) { return ring.isActiveAndEnabled() && !ring.IsShattered(); }

// The turn from `from` to `to` in degrees, the short way round: (-180, 180].
float YawDifference(float from, float to) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, then 20.
  float step = std::fmod(to - from, 360.0f);
  if (step > 180) step -= 360;
  if (step <= -180) step += 360;
  return step;
}

}  // namespace

bool TowerWatch::Refresh(engine::World& world, const IngameManager& manager) {
  // Once the old manager's life has ended the stored token locks to null, which differs from a
  // living manager's token.
  const std::shared_ptr<const void> level = manager.LifeToken().lock();
  const bool newLevel = level_.lock() != level;
  if (newLevel) {
    level_ = level;
    TakeRings(world);
  }
  while (first_ < rings_.size() && !IsStanding(*rings_[first_])) ++first_;
  const StackController* top = Top();
  if (!top || !top->transform().parent()) {
    hasYaw_ = false;
    return newLevel;
  }
  const float yaw = top->transform().parent()->eulerAngles().y;
  // The first frame has no earlier angle to compare with, so its step is 0 instead of a false
  // jump.
  yawStep_ = hasYaw_ ? YawDifference(lastYaw_, yaw) : 0;
  lastYaw_ = yaw;
  hasYaw_ = true;
  return newLevel;
}

StackController* TowerWatch::Standing(std::size_t below) const {
  const std::size_t index = first_ + below;
  return index < rings_.size() ? rings_[index] : nullptr;
}

void TowerWatch::AddSliceCentres(const StackController& ring, SliceCentreList& centres) {
  const engine::Transform& ringPlace = ring.transform();
  for (const StackPartController* part : ring.stackPartControls) {
    const engine::MeshRenderer& renderer = *part->meshRenderer;
    glm::vec3 centre = renderer.mesh ? renderer.mesh->bounds().center : glm::vec3(0.0f);
    // Climbs from the slice to the ring but leaves out the ring's own transform, so the centre
    // stays valid while the pillar turns.
    for (const engine::Transform* t = &renderer.transform(); t && t != &ringPlace; t = t->parent()) {
      centre = glm::vec3(t->localMatrix() * glm::vec4(centre, 1.0f));
    }
    centres.push_back(centre);
  }
}

std::span<const glm::vec3> TowerWatch::SliceCentres(const StackController& ring) {
  // The ring asked for is nearly always the highest standing one or the one below it.
  std::size_t index = first_;
  while (index < rings_.size() && rings_[index] != &ring) ++index;
  if (index == rings_.size()) {
    otherCentres_.clear();
    AddSliceCentres(ring, otherCentres_);
    return otherCentres_;
  }
  if (centresAt_[index] == kNotTaken) {
    centresAt_[index] = sliceCentres_.size();
    AddSliceCentres(ring, sliceCentres_);
  }
  // Use the span before asking for another ring: appending that ring's centres may move the array.
  return std::span<const glm::vec3>(sliceCentres_).subspan(centresAt_[index], ring.stackPartControls.size());
}

void TowerWatch::WorldSliceCentres(const StackController& ring, SliceCentreList& centres, glm::vec3& pivot) {
  const glm::mat4 ringToWorld = ring.transform().localToWorldMatrix();
  pivot = glm::vec3(ringToWorld[3]);
  const glm::mat3 ringTurn(ringToWorld);
  centres.clear();
  // Only the 3x3 part is applied, so these are offsets from the pivot, not world positions.
  for (const glm::vec3 local : SliceCentres(ring)) centres.push_back(ringTurn * local);
}

void TowerWatch::TakeRings(engine::World& world) {
  rings_.clear();
  sliceCentres_.clear();
  centresAt_.clear();
  world.ForEachObjectOfType<StackController>([this](StackController* ring) {
    if (IsStanding(*ring)) rings_.push_back(ring);
  });
  std::stable_sort(rings_.begin(), rings_.end(), [](const StackController* a, const StackController* b) {
    return a->transform().position().y > b->transform().position().y;
  });
  centresAt_.assign(rings_.size(), kNotTaken);
  first_ = 0;
  hasYaw_ = false;
}

}  // namespace brelloq
