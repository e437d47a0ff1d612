#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/RingLook.h"
#include "platform/render/MeshRenderer.h"
#include "support/CoreFixture.h"
#include "support/MeshChecks.h"

namespace brelloq {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::Vertex;
using engine::testing::ExpectTopCoversItsSectorOnce;

constexpr float kTolerance = 1e-4f;

// Slice i of an n-slice ring, turned by i x 360 / n, has its box centre in that direction, at
// the ring's height, between the radii, and one ring height tall.
class SliceLayoutTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(SliceLayoutTest, SliceCentresGoRoundTheRingInOrder) {
  const int count = GetParam();
  const auto mesh = MakeTowerSlice(count);
  GameObject& ring = world->CreateGameObject("ring");
  ring.transform().SetPosition({0, -1, 4});
  for (int i = 0; i < count; ++i) {
    GameObject& slice = world->CreateGameObject("slice", &ring);
    slice.transform().SetLocalEulerAngles({0, 360.0f * static_cast<float>(i) / static_cast<float>(count), 0});
    const Bounds box = slice.AddComponent<engine::MeshRenderer>(mesh, nullptr).bounds();
    const glm::vec3 offset = box.center - ring.transform().position();
    const float angle = std::fmod(glm::degrees(std::atan2(offset.x, offset.z)) + 360.0f, 360.0f);
    const float expected = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    EXPECT_NEAR(std::fmod(angle - expected + 540.0f, 360.0f) - 180.0f, 0.0f, 0.5f) << "slice " << i;
    EXPECT_NEAR(offset.y, 0.0f, kTolerance);
    const float radius = std::hypot(offset.x, offset.z);
    EXPECT_GT(radius, RingLook::kInnerRadius * 0.5f) << "slice " << i;
    EXPECT_LT(radius, RingLook::kOuterRadius) << "slice " << i;
    EXPECT_NEAR(box.size().y, RingLook::kHeight, kTolerance);
  }
}

// How far the chords between the top face's corners at `radius` stray inside that radius.
float DeepestChord(const Mesh& mesh, float radius) {
  std::vector<glm::vec2> rim;
  for (const Vertex& vertex : mesh.vertices()) {
    const glm::vec2 flat(vertex.position.x, vertex.position.z);
    const bool onTopFace = vertex.normal.y > 0.5f;
    if (onTopFace && std::abs(glm::length(flat) - radius) < kTolerance) rim.push_back(flat);
  }
  std::sort(rim.begin(), rim.end(), [](glm::vec2 a, glm::vec2 b) { return std::atan2(a.x, a.y) < std::atan2(b.x, b.y); });
  float deepest = 0;
  for (std::size_t i = 1; i < rim.size(); ++i) deepest = std::max(deepest, radius - glm::length(0.5f * (rim[i - 1] + rim[i])));
  return rim.size() >= 2 ? deepest : -1.0f;
}

// The lower detail slice has fewer triangles, and the error it claims is how far its edges stray
// inside the full slice's round ones: the renderer swaps it in by that figure.
TEST_P(SliceLayoutTest, LowerDetailSliceClaimsTheErrorOfItsEdges) {
  const auto mesh = MakeTowerSlice(GetParam());
  const Mesh::LowerDetail& lower = mesh->lowerDetail;
  ASSERT_NE(lower.mesh, nullptr);
  EXPECT_LT(lower.mesh->triangleCount(), mesh->triangleCount());
  EXPECT_EQ(lower.mesh->lowerDetail.mesh, nullptr);
  EXPECT_EQ(lower.mesh->bounds().size().y, mesh->bounds().size().y);
  const float outer = DeepestChord(*lower.mesh, RingLook::kOuterRadius);
  const float inner = DeepestChord(*lower.mesh, RingLook::kInnerRadius);
  ASSERT_GT(outer, 0.0f);
  ASSERT_GT(inner, 0.0f);
  EXPECT_NEAR(lower.error, std::max(outer, inner), kTolerance);
  // The inner edge keeps clear of the pillar it hugs, at either detail.
  EXPECT_LT(inner, RingLook::kInnerRadius - RingLook::kPillarRadius);
}

TEST_P(SliceLayoutTest, TopFaceCoversItsSectorOnceFacingUp) {
  const int count = GetParam();
  const auto full = MakeTowerSlice(count);
  const float span = 360.0f / static_cast<float>(count) - RingLook::kGapDegrees;
  for (const Mesh* mesh : {static_cast<const Mesh*>(full.get()), full->lowerDetail.mesh.get()}) {
    ExpectTopCoversItsSectorOnce(*mesh, span, RingLook::kInnerRadius, RingLook::kOuterRadius);
  }
}

INSTANTIATE_TEST_SUITE_P(SliceCounts, SliceLayoutTest, ::testing::Values(6, 8, 10, 12, 16));

}  // namespace
}  // namespace brelloq
