#include "platform/render/MeshMakers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Collects vertices and triangles. Each triangle is wound to face its vertices' normals, so the
// makers only say where a face looks; triangles of no area (at poles) are dropped.
class Builder {
 public:
  std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    vertices_.push_back({position, glm::normalize(normal), uv, glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = vertices_[a].position;
    const glm::vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    if (glm::length(face) < 1e-9f) return;
    const glm::vec3 wanted = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  // Corners in order around the quad.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A band of triangles between two rows that run the same way, of equal or unequal lengths: each
  // step moves along the row whose next corner comes first, the upper row on a tie, so rows of
  // equal length make quads.
  void Strip(const std::vector<std::uint32_t>& lower, const std::vector<std::uint32_t>& upper) {
    const auto along = [](std::size_t i, std::size_t size) {
      return i < size ? static_cast<float>(i) / static_cast<float>(size - 1) : 2.0f;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i + 1 < lower.size() || j + 1 < upper.size()) {
      if (along(j + 1, upper.size()) <= along(i + 1, lower.size())) {
        Triangle(lower[i], upper[j + 1], upper[j]);
        ++j;
      } else {
        Triangle(lower[i], lower[i + 1], upper[j]);
        ++i;
      }
    }
  }

  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices_), std::move(indices_));
    return mesh;
  }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Unit direction in the x-z plane at `radians` from +z towards +x.
glm::vec3 Around(float radians) { return {std::sin(radians), 0.0f, std::cos(radians)}; }

// Texture coordinates of a point of a horizontal face, the square of side 2 x radius mapped to 0..1.
glm::vec2 Planar(glm::vec3 p, float radius) { return {p.x / (2.0f * radius) + 0.5f, p.z / (2.0f * radius) + 0.5f}; }

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::invalid_argument(what);
}

// One arc of a flat face: its radius and how many segments it is cut into.
struct Arc {
  float radius;
  int segments;
};

// A flat face at height y, facing up or down, made of bands between arcs given from the innermost
// out. Texture coordinates map the square around the outermost arc to 0..1.
void AddFlatFace(Builder& builder, std::initializer_list<Arc> arcs, float y, float up, float from, float to) {
  const float uvRadius = (arcs.end() - 1)->radius;
  std::vector<std::uint32_t> previous;
  for (const Arc& arc : arcs) {
    std::vector<std::uint32_t> corners;
    for (int i = 0; i <= arc.segments; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(arc.segments);
      const glm::vec3 p = Around(from + (to - from) * f) * arc.radius + glm::vec3(0, y, 0);
      corners.push_back(builder.Add(p, {0, up, 0}, Planar(p, uvRadius)));
    }
    if (!previous.empty()) builder.Strip(previous, corners);
    previous = std::move(corners);
  }
}

// How far the chords of `segments` equal parts of an arc of `radius` over `span` radians stray
// inside it, at their middles.
float ChordSag(float radius, float span, int segments) {
  return radius * (1.0f - std::cos(0.5f * span / static_cast<float>(segments)));
}

// The angle one of `sliceCount` slices spans, less the gap between neighbours, in degrees.
float SliceSpanDegrees(int sliceCount, float gapDegrees) {
  return 360.0f / static_cast<float>(sliceCount) - gapDegrees;
}

// The inner edge of a ring hugs the pillar, which hides most of it: half the outer edge's segments
// keep it as round as the outer edge looks.
int InnerSegments(int outerSegments) { return (outerSegments + 1) / 2; }

// A ring slice's top. Its outer edge needs many segments to look round, but a band of triangles
// from there to the inner edge would all be long and thin, and a rasteriser pays for every block of
// pixels a triangle's edges cross. So the outer edge's segments end in a narrow band, and a row with
// a quarter of them spans the rest in broad triangles. The face is flat, so it looks the same: only
// its colours, lit per vertex, shift by a step of 8-bit colour here and there.
void AddSliceTop(Builder& builder, float inner, float outer, float y, float half, int outerSegments) {
  const int innerSegments = InnerSegments(outerSegments);
  const int middleSegments = InnerSegments(innerSegments);
  const float middle = outer - 0.2f * (outer - inner);
  // A slice with very few segments could have chords that cross the middle row: it keeps one band.
  const float span = 2.0f * half;
  const bool outerChordsClear = outer - ChordSag(outer, span, outerSegments) > middle;
  const bool middleChordsClear = middle - ChordSag(middle, span, middleSegments) > inner;
  if (!outerChordsClear || !middleChordsClear) {
    AddFlatFace(builder, {{inner, innerSegments}, {outer, outerSegments}}, y, 1, -half, half);
    return;
  }
  AddFlatFace(builder, {{inner, innerSegments}, {middle, middleSegments}, {outer, outerSegments}}, y, 1, -half,
              half);
}

// A vertical wall at `radius` from angle `from` to `to`, facing outwards (facing = 1) or in (-1).
void AddWall(Builder& builder, float radius, float bottom, float top, float facing, float from, float to, int segments) {
  std::vector<std::uint32_t> lowerRow;
  std::vector<std::uint32_t> upperRow;
  for (int i = 0; i <= segments; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 direction = Around(from + (to - from) * f);
    lowerRow.push_back(builder.Add(direction * radius + glm::vec3(0, bottom, 0), direction * facing, {f, 0}));
    upperRow.push_back(builder.Add(direction * radius + glm::vec3(0, top, 0), direction * facing, {f, 1}));
  }
  builder.Strip(lowerRow, upperRow);
}

}  // namespace

std::shared_ptr<Mesh> MakeRingSlice(int sliceCount, float innerRadius, float outerRadius, float height,
                                    float gapDegrees, int segmentsPerSlice) {
  Require(sliceCount >= 1 && segmentsPerSlice >= 1, "ring slice: needs at least one slice and one segment");
  Require(innerRadius >= 0 && innerRadius < outerRadius, "ring slice: needs 0 <= inner radius < outer radius");
  const float spanDegrees = SliceSpanDegrees(sliceCount, gapDegrees);
  Require(spanDegrees > 0 && height >= 0, "ring slice: the gap leaves no slice, or the height is negative");

  const float half = glm::radians(spanDegrees) * 0.5f;
  const float top = height * 0.5f;
  Builder builder;
  const int innerSegments = InnerSegments(segmentsPerSlice);
  AddSliceTop(builder, innerRadius, outerRadius, top, half, segmentsPerSlice);
  // The bottom faces away from the camera but for a falling piece: the fewest vertices serve it best.
  AddFlatFace(builder, {{innerRadius, innerSegments}, {outerRadius, segmentsPerSlice}}, -top, -1, -half, half);
  AddWall(builder, outerRadius, -top, top, 1, -half, half, segmentsPerSlice);
  if (innerRadius > 0) AddWall(builder, innerRadius, -top, top, -1, -half, half, innerSegments);
  for (const float edge : {-half, half}) {
    const glm::vec3 direction = Around(edge);
    // Away from the slice: along the direction of growing angle at its far edge, against it at the near one.
    const glm::vec3 normal = glm::vec3(direction.z, 0, -direction.x) * (edge > 0 ? 1.0f : -1.0f);
    builder.Quad(builder.Add(direction * innerRadius + glm::vec3(0, -top, 0), normal, {0, 0}),
                 builder.Add(direction * outerRadius + glm::vec3(0, -top, 0), normal, {1, 0}),
                 builder.Add(direction * outerRadius + glm::vec3(0, top, 0), normal, {1, 1}),
                 builder.Add(direction * innerRadius + glm::vec3(0, top, 0), normal, {0, 1}));
  }
  return builder.Finish("RingSlice" + std::to_string(sliceCount));
}

float RingSliceChordError(int sliceCount, float innerRadius, float outerRadius, float gapDegrees,
                          int segmentsPerSlice) {
  const float span = glm::radians(SliceSpanDegrees(sliceCount, gapDegrees));
  return std::max(ChordSag(outerRadius, span, segmentsPerSlice),
                  ChordSag(innerRadius, span, InnerSegments(segmentsPerSlice)));
}

std::shared_ptr<Mesh> MakeAnnulus(float innerRadius, float outerRadius, int segments) {
  Require(innerRadius >= 0 && innerRadius < outerRadius && segments >= 3,
          "annulus: needs 0 <= inner radius < outer radius, 3 segments");
  Builder builder;
  AddFlatFace(builder, {{innerRadius, segments}, {outerRadius, segments}}, 0, 1, 0, kTwoPi);
  return builder.Finish("Annulus");
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
  Require(radius > 0 && height >= 0 && segments >= 3, "cylinder: needs radius > 0, height >= 0, 3 segments");
  const float top = height * 0.5f;
  Builder builder;
  AddWall(builder, radius, -top, top, 1, 0, kTwoPi, segments);
  AddFlatFace(builder, {{0, segments}, {radius, segments}}, top, 1, 0, kTwoPi);
  AddFlatFace(builder, {{0, segments}, {radius, segments}}, -top, -1, 0, kTwoPi);
  return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakeUvSphere(float radius, int rings, int segments) {
  Require(radius > 0 && rings >= 2 && segments >= 3, "uv sphere: needs radius > 0, 2 rings, 3 segments");
  Builder builder;
  std::vector<std::uint32_t> previous;
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    const float polar = std::numbers::pi_v<float> * v;  // 0 at the bottom pole
    std::vector<std::uint32_t> row;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 normal = Around(kTwoPi * u) * std::sin(polar) + glm::vec3(0, -std::cos(polar), 0);
      row.push_back(builder.Add(normal * radius, normal, {u, v}));
    }
    if (!previous.empty()) builder.Strip(previous, row);
    previous = std::move(row);
  }
  return builder.Finish("UvSphere");
}

std::shared_ptr<Mesh> MakeQuad(float width, float height) {
  Require(width > 0 && height > 0, "quad: needs a positive width and height");
  const float x = width * 0.5f;
  const float y = height * 0.5f;
  const glm::vec3 front(0, 0, 1);
  Builder builder;
  builder.Quad(builder.Add({-x, -y, 0}, front, {0, 0}), builder.Add({x, -y, 0}, front, {1, 0}),
               builder.Add({x, y, 0}, front, {1, 1}), builder.Add({-x, y, 0}, front, {0, 1}));
  return builder.Finish("Quad");
}

}  // namespace engine
