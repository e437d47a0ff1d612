#include "content/RingLook.h"

#include <algorithm>

#include "platform/render/MeshMakers.h"

namespace brelloq {

std::shared_ptr<engine::Mesh> MakeTowerSlice(int sliceCount) {
  // About 4.5 degrees per segment keeps the outer edge round at the ring's size, close up.
  const int segments = std::max(2, 80 / std::max(sliceCount, 1));
  const auto slice = [&](int segmentCount) {
    return engine::MakeRingSlice(sliceCount, RingLook::kInnerRadius, RingLook::kOuterRadius, RingLook::kHeight,
                                 RingLook::kGapDegrees, segmentCount);
  };
  std::shared_ptr<engine::Mesh> mesh = slice(segments);
  // Two thirds as many for the rings further down; it strays most at the middles of its chords.
  const int coarserSegments = std::max(1, segments * 2 / 3);
  mesh->lowerDetail = {slice(coarserSegments),
                       engine::RingSliceChordError(sliceCount, RingLook::kInnerRadius, RingLook::kOuterRadius,
                                                   RingLook::kGapDegrees, coarserSegments)};
  return mesh;
}

}  // namespace brelloq
