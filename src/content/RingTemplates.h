#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace engine {
class World;
}

namespace brelloq {

// One ring template per StackType (6, 8, 10, 12 and 16 slices). Each slice has its renderer, a
// kinematic rigid body and its StackPartController; slice 0's renderer is the reference renderer.
// Rings are 0.5 high with the pivot at mid height.
std::vector<engine::Prefab> MakeRingTemplates(engine::World& world);

}  // namespace brelloq
