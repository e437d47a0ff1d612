#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace engine {

// Procedural meshes, all with unit normals and uvs, counter-clockwise fronts (every triangle faces
// its vertices' normals), pivot at the centre unless said otherwise.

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
// How far, in world units, the edges of such a slice drawn with `segmentsPerSlice` outer segments
// stray inside the true arcs, at the middles of their chords: the error of a lower detail version.
float RingSliceChordError(int sliceCount, float innerRadius, float outerRadius, float gapDegrees, int segmentsPerSlice);

// A flat ring in the x-z plane facing +y, between the two radii, with `segments` around: a band
// with no sides or bottom, for looks drawn two-sided. Throws std::invalid_argument unless
// 0 <= innerRadius < outerRadius and segments >= 3.
std::shared_ptr<Mesh> MakeAnnulus(float innerRadius, float outerRadius, int segments);
// Closed cylinder around +y, y from -height/2 to +height/2.
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments);
// Sphere with `rings` bands from pole to pole and `segments` around +y.
std::shared_ptr<Mesh> MakeUvSphere(float radius, int rings, int segments);
// Rectangle in the local x-y plane, centred, facing +z, uv (0, 0) at its (-x, -y) corner. Turned
// by Euler (90, yaw, 0) it lies flat with its front facing down: draw decals two-sided.
std::shared_ptr<Mesh> MakeQuad(float width, float height);

}  // namespace engine
