/*
 * Keeps a list of trail pointers it does not own and, before each render, hands the current game
 * time to the enabled ones.
 */
#include "platform/render/TrailSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

void TrailSystem::Add(TrailRenderer& trail) {
  if (std::find(trails_.begin(), trails_.end(), &trail) == trails_.end()) trails_.push_back(&trail);
}

// Removing a trail that is not in the list does nothing.
void TrailSystem::Remove(TrailRenderer& trail) { std::erase(trails_, &trail); }

void TrailSystem::BeforeRender(World& world, float) {
  const double now = world.time().time;
  for (TrailRenderer* trail : trails_) {
    if (trail->isActiveAndEnabled()) trail->Record(now);
  }
}

}  // namespace engine
