#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace brelloq {

// The tower's look: a ring of outer radius 2.5 and inner radius 0.9 hugs a pillar of radius 0.85,
// is 0.5 high and shows a 1.5 degree gap between neighbouring slices.
struct RingLook {
  static constexpr float kOuterRadius = 2.5f;
  static constexpr float kInnerRadius = 0.9f;
  static constexpr float kHeight = 0.5f;
  static constexpr float kGapDegrees = 1.5f;
  static constexpr float kPillarRadius = 0.85f;
};

// A slice of the tower's ring cut in `sliceCount` (RingLook) with enough segments for a round
// outline, and a lower detail version with two thirds as many for further away.
std::shared_ptr<engine::Mesh> MakeTowerSlice(int sliceCount);

}  // namespace brelloq
