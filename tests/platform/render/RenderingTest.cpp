/*
 * Exercises mesh renderers, mesh makers, materials, the camera and trails through their public
 * results. Tests that need game objects build them in the fixture's `world`, set transforms, and
 * read bounds, colours or visibility straight back without running a frame. The trail tests
 * differ: points are recorded as frames run, so each position must be set before `Frames` is
 * called. Mesh and material tests that touch no scene use plain `TEST`.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/CoreFixture.h"
#include "support/MeshChecks.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-4f;

// Compares axis by axis, so a failure names the component that is off. The checks don't abort, so
// the calling test carries on with its next expectation.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A mesh whose local box runs from (0, -0.5, -0.25) to (2, 0.5, 0.25): off-centre, so a wrong
// transform order shows.
std::shared_ptr<Mesh> OffCentreBox() {
  std::vector<Vertex> corners;
  // The three low bits of i choose the side on x, y and z, so 0 to 7 visit each corner once: i = 5
  // (binary 101) gives (2, -0.5, 0.25).
  for (int i = 0; i < 8; ++i) {
    corners.push_back({{(i & 1) ? 2.0f : 0.0f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.25f : -0.25f}});
  }
  auto mesh = std::make_shared<Mesh>("box");
  // No indices are given: the bounds under test have to come from the vertices alone.
  mesh->SetGeometry(std::move(corners), {});
  return mesh;
}

class RenderingTest : public WorldTest {
 protected:
  MeshRenderer& Renderer(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = {}) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  }
};

TEST_F(RenderingTest, WorldBoundsFollowScaleRotationAndParentEvenWhenInactive) {
  GameObject& parent = world->CreateGameObject("parent");
  parent.transform().SetPosition({0, 2, 0});
  GameObject& child = world->CreateGameObject("child", &parent);
  child.transform().SetLocalScale({2, 1, 1});
  child.transform().SetLocalEulerAngles({0, 90, 0});
  MeshRenderer& renderer = Renderer(child, OffCentreBox());

  // Scaled x: 0..4; a yaw of +90 turns +x into -z; the parent lifts it by 2.
  const Bounds expected{{0, 2, -2}, {0.25f, 0.5f, 2}};
  // Locally the centre is (1, 0, 0) and the extents are (1, 0.5, 0.25). Scaling makes them (2, 0,
  // 0) and (2, 0.5, 0.25), and the yaw then swaps the x and z extents. Turning before scaling
  // would give a centre z of -1 and an x extent of 0.5 instead.
  ExpectNear(renderer.bounds().center, expected.center);
  ExpectNear(renderer.bounds().extents, expected.extents);

  child.SetActive(false);
  ExpectNear(renderer.bounds().center, expected.center);
  parent.SetActive(false);
  // The parent moves while both objects are inactive, so a box remembered from the active time
  // would still have its centre at y = 2.
  parent.transform().SetPosition({0, 5, 0});
  ExpectNear(renderer.bounds().center, {0, 5, -2});
  ExpectNear(renderer.bounds().extents, expected.extents);
}

TEST_F(RenderingTest, WorldBoundsOfATurnedBoxEncloseItsCorners) {
  GameObject& object = world->CreateGameObject("cube");
  object.transform().SetEulerAngles({0, 45, 0});
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vertex> corners;
  for (int i = 0; i < 8; ++i) corners.push_back({{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f}});
  mesh->SetGeometry(std::move(corners), {});
  // The yaw brings corners such as (1, 1, 1) onto the x or z axis at a distance of sqrt(2), about
  // 1.414. Height is untouched by a yaw, so y stays 1.
  ExpectNear(Renderer(object, mesh).bounds().extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
}

TEST_F(RenderingTest, RendererWithoutMeshReportsAnEmptyBoxAtItsObject) {
  GameObject& object = world->CreateGameObject("empty");
  object.transform().SetPosition({1, 2, 3});
  // Without a mesh the box has no size, but it still sits at the object's position and not at the
  // world origin.
  const Bounds bounds = object.AddComponent<MeshRenderer>().bounds();
  ExpectNear(bounds.center, {1, 2, 3});
  ExpectNear(bounds.extents, {0, 0, 0});
}

// Whole rings too, a crude one whose few segments leave no room for broad triangles, and the flat
// band of the shock ring, which is nothing but its top.
TEST(MeshMakersTest, WholeRingTopCoversItsAnnulusOnce) {
  for (const int segments : {72, 8}) {
    SCOPED_TRACE(segments);
    ExpectTopCoversItsSectorOnce(*MakeRingSlice(1, 0.9f, 2.5f, 0.5f, 0, segments), 360.0f, 0.9f, 2.5f);
  }
  const std::shared_ptr<Mesh> band = MakeAnnulus(0.94f, 1.1f, 48);
  ExpectTopCoversItsSectorOnce(*band, 360.0f, 0.94f, 1.1f);
  // Each of the 48 segments is a quad of two triangles, which makes 96. Sides or an underside
  // would raise the count.
  EXPECT_EQ(band->triangleCount(), 96u);
  EXPECT_THROW(MakeAnnulus(1.1f, 0.94f, 48), std::invalid_argument);
}

TEST(MeshMakersTest, ClosedMakersFaceOutwardsAndHaveTheirSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 size;
  };
  // Sizes are full widths, not extents: a radius of 0.5 spans 1, and a radius of 0.85 spans 1.7.
  const std::vector<Case> cases{
      {"sphere", MakeUvSphere(0.5f, 12, 16), {1, 1, 1}},
      {"cylinder", MakeCylinder(0.85f, 2, 24), {1.7f, 2, 1.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.mesh->bounds().size(), c.size, 1e-3f);
    const auto& v = c.mesh->vertices();
    const auto& index = c.mesh->indices();
    // With no indices the loop below would run zero times and the test would pass without checking
    // a triangle.
    ASSERT_FALSE(index.empty());
    for (std::size_t t = 0; t < index.size(); t += 3) {
      const glm::vec3 a = v[index[t]].position, b = v[index[t + 1]].position, d = v[index[t + 2]].position;
      // The cross product points to the side from which a, b, d run counter-clockwise. Both shapes
      // are convex around the origin, so the triangle's centroid serves as the outward direction.
      // A triangle without area gives 0 and fails too.
      const glm::vec3 face = glm::cross(b - a, d - a);
      ASSERT_GT(glm::dot(face, (a + b + d) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
  }
}

TEST(MeshTest, RejectsIndicesThatNameNoVertex) {
  Mesh mesh("bad");
  // Three vertices allow indices 0 to 2, so 3 is one past the end.
  EXPECT_THROW(mesh.SetGeometry({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 3}), std::invalid_argument);
  // Both indices are valid here, but two of them don't make a whole triangle.
  EXPECT_THROW(mesh.SetGeometry({Vertex{}, Vertex{}, Vertex{}}, {0, 1}), std::invalid_argument);
  // A rejected call leaves the mesh as it was, without even the vertices stored.
  EXPECT_TRUE(mesh.vertices().empty());
}

TEST(MaterialTest, ColourPropertiesByNameWithTheMainColourAsColor) {
  const Shader* gradient = Shader::Find("Gradient/Vertical");
  ASSERT_NE(gradient, nullptr);
  const auto material = Material::Create(*gradient);
  material->SetColor("_TopColor", {0.1f, 0.2f, 0.3f, 1});
  material->SetColor("_BottomColor", {0.9f, 0.8f, 0.7f, 1});
  // The overload without a name writes the property "_Color", as the lookup below shows, and
  // leaves the two gradient colours alone.
  material->SetColor({0.5f, 0.5f, 0.5f, 0.25f});
  EXPECT_EQ(material->GetColor("_TopColor"), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(material->GetColor("_BottomColor"), Color(0.9f, 0.8f, 0.7f, 1));
  EXPECT_EQ(material->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 0.25f));
  // An unknown property reads as transparent black and doesn't throw.
  EXPECT_EQ(material->GetColor("_Missing"), Color(0, 0, 0, 0));
  EXPECT_EQ(material->renderQueue(), RenderQueue::Background);
}

TEST(MaterialTest, BuiltInShadersAreFoundByExactName) {
  const Shader* lit = Shader::Find("Self-Illumin/Diffuse");
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->model(), ShadingModel::SelfIlluminDiffuse);
  EXPECT_EQ(lit->blendMode(), BlendMode::Opaque);
  EXPECT_EQ(Shader::Find("Sprites/Default")->blendMode(), BlendMode::AlphaBlend);
  EXPECT_EQ(Shader::Find("Particles/Additive")->blendMode(), BlendMode::Additive);
  // Lookup is case-sensitive, and a name that isn't found gives null.
  EXPECT_EQ(Shader::Find("self-illumin/diffuse"), nullptr);
}

TEST_F(RenderingTest, SharedMaterialChangesShowEverywhereUntilARendererTakesItsOwn) {
  const auto shared = Material::Create(*Shader::Find("Self-Illumin/Diffuse"));
  MeshRenderer& first = Renderer(world->CreateGameObject("a"), OffCentreBox(), shared);
  MeshRenderer& second = Renderer(world->CreateGameObject("b"), OffCentreBox(), shared);
  shared->SetColor({1, 0, 0, 1});
  EXPECT_EQ(second.sharedMaterial()->color(), Color(1, 0, 0, 1));

  // The first call to `material()` gives the renderer a copy of the shared material with its
  // current red. Later calls return that same copy, and `sharedMaterial()` then returns it as
  // well.
  const std::shared_ptr<Material> own = first.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->color(), Color(1, 0, 0, 1));
  own->SetColor({0, 1, 0, 1});
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(first.material(), own);
  EXPECT_EQ(first.sharedMaterial(), own);

  // Assigning a shared material again ends the ownership: the next access copies anew.
  first.SetSharedMaterial(shared);
  // `own` still keeps the old copy alive, so the new one can't have the same address and comparing
  // pointers is meaningful.
  EXPECT_NE(first.material(), own);
  EXPECT_EQ(first.material()->color(), Color(1, 0, 0, 1));
}

TEST_F(RenderingTest, CameraLooksAlongItsMinusZ) {
  GameObject& object = world->CreateGameObject("camera");
  object.transform().SetPosition({0, 10, 0});
  object.transform().SetEulerAngles({-90, 0, 0});  // pitched to look straight down
  const Camera& camera = object.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &camera);
  // The point lies straight ahead, so it lands in the middle of the viewport, and the third
  // component is its distance from the camera, 10.
  ExpectNear(camera.WorldToViewport({0, 0, 0}), {0.5f, 0.5f, 10});
  EXPECT_TRUE(camera.IsVisible({{0, 0, 0}, {1, 1, 1}}));
  // The first box lies below the camera at y = 10, this one behind it. The next is level with the
  // first but about 84 degrees off the viewing direction.
  EXPECT_FALSE(camera.IsVisible({{0, 20, 0}, {1, 1, 1}}));
  EXPECT_FALSE(camera.IsVisible({{100, 0, 0}, {1, 1, 1}}));
}

class TrailTest : public WorldTest {
 protected:
  void SetUp() override {
    ball.transform().SetPosition({0, 0, 0});
    trail.time = 0.25f;
    trail.minVertexDistance = 0.5f;
  }

  std::vector<glm::vec3> Positions() const {
    std::vector<glm::vec3> positions;
    for (const auto& point : trail.points()) positions.push_back(point.position);
    return positions;
  }

  // These initialisers run before `SetUp`, in the order of declaration: `world` must already
  // exist, and `ball` must come before `trail`. Both are references into that world, so replacing
  // it would leave them dangling.
  GameObject& ball = world->CreateGameObject("ball");
  TrailRenderer& trail = ball.AddComponent<TrailRenderer>();
};

TEST_F(TrailTest, RecordsPositionsEachFrameAndDropsExpiredOnes) {
  for (float y : {0.0f, -1.0f, -2.0f}) {
    ball.transform().SetPosition({0, y, 0});
    Frames(1);
  }
  using ::testing::ElementsAre;
  // Steps of 1 exceed the minimum distance of 0.5, so each frame leaves its own point, listed
  // oldest first.
  EXPECT_THAT(Positions(), ElementsAre(glm::vec3(0, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, -2, 0)));
  EXPECT_FLOAT_EQ(trail.Age(trail.points().back()), 0.0f);

  // A small move drags the newest point along instead of leaving one behind.
  ball.transform().SetPosition({0, -2.2f, 0});
  Frames(1);
  // The ball is only 0.2 past the point at -2, yet the trail still ends at the ball. The point at
  // 0, now three frames old, has outlived 0.25 seconds.
  EXPECT_THAT(Positions(), ElementsAre(glm::vec3(0, -1, 0), glm::vec3(0, -2, 0), glm::vec3(0, -2.2f, 0)));
  ball.transform().SetPosition({0, -2.4f, 0});
  Frames(1);
  // At -2.4 the ball is 0.4 from the point at -2, still under 0.5, so the end point moves on from
  // -2.2 and no further one is added.
  EXPECT_THAT(Positions(), ElementsAre(glm::vec3(0, -2, 0), glm::vec3(0, -2.4f, 0)));

  // Standing still, the points run out but the one at the ball.
  Frames(5);
  EXPECT_THAT(Positions(), ElementsAre(glm::vec3(0, -2.4f, 0)));
}

TEST_F(TrailTest, DeactivationAndClearEmptyTheTrail) {
  Frames(1);
  ball.transform().SetPosition({0, -1, 0});
  Frames(1);
  ASSERT_EQ(trail.points().size(), 2u);
  ball.SetActive(false);
  // Deactivating empties the trail at once, before another frame runs, and the inactive frames
  // that follow record nothing.
  EXPECT_TRUE(trail.points().empty());
  Frames(2);
  EXPECT_TRUE(trail.points().empty());

  ball.SetActive(true);
  ball.transform().SetPosition({3, 0, 0});
  Frames(1);
  // The new trail starts at the ball's present position, with no point left to join it to the
  // place where it was switched off.
  EXPECT_THAT(Positions(), ::testing::ElementsAre(glm::vec3(3, 0, 0)));
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
}

}  // namespace
}  // namespace engine::testing
