#pragma once

#include <memory>

#include "platform/Mesh.h"

namespace engine {

// Procedural meshes, all with unit normals and uvs, counter-clockwise fronts (every triangle faces
// its vertices' normals), pivot at the centre unless said otherwise.
//
// The tower's look: a ring of outer radius 2.5 and inner radius 0.9 hugs a pillar of radius 0.85,
// is 0.5 high and shows a 1.5 degree gap between neighbouring slices.
struct RingLook {
  static constexpr float kOuterRadius = 2.5f;
  static constexpr float kInnerRadius = 0.9f;
  static constexpr float kHeight = 0.5f;
  static constexpr float kGapDegrees = 1.5f;
  static constexpr float kPillarRadius = 0.85f;
};

// One slice of a ring cut in `sliceCount` equal sectors: an annular sector with top, bottom,
// outer, inner and both cut faces. It spans 360 / sliceCount degrees less `gapDegrees`, centred
// on the local +z axis; its pivot is the ring's centre at mid height (y from -height/2 to
// +height/2). Slice i of a ring is that mesh turned by i x 360 / sliceCount degrees about +y, so
// its box centre lies in the direction (sin a, 0, cos a), a = i x 360 / sliceCount. The outer
// edge has `segmentsPerSlice` segments; the inner one, which the pillar hides, half as many
// (rounded up).
// Throws std::invalid_argument for sliceCount < 1, segmentsPerSlice < 1, or radii that do not
// give innerRadius < outerRadius with innerRadius >= 0, or a gap that leaves no slice.
std::shared_ptr<Mesh> MakeRingSlice(int sliceCount, float innerRadius, float outerRadius, float height,
                                    float gapDegrees, int segmentsPerSlice);
// A slice of the tower's ring (RingLook) with enough segments for a round outline, and a lower
// detail version with two thirds as many for further away.
std::shared_ptr<Mesh> MakeRingSlice(int sliceCount);

// Closed cylinder around +y, y from -height/2 to +height/2.
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments);
// Sphere with `rings` bands from pole to pole and `segments` around +y.
std::shared_ptr<Mesh> MakeUvSphere(float radius, int rings, int segments);
// Flat annulus in the x-z plane at y = 0, facing +y; uv maps the square around the outer radius.
std::shared_ptr<Mesh> MakeFlatRing(float innerRadius, float outerRadius, int segments);
// Rectangle in the local x-y plane, centred, facing +z, uv (0, 0) at its (-x, -y) corner. Turned
// by Euler (90, yaw, 0) it lies flat with its front facing down: draw decals two-sided.
std::shared_ptr<Mesh> MakeQuad(float width, float height);

}  // namespace engine
