#ifdef BRELLOQ_HAS_DESKTOP

#include <memory>

#include <gtest/gtest.h>

#include "platform/backend/gl/GlDrawList.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "support/CoreFixture.h"

namespace engine {
namespace {

// A camera at the origin looking down -z over a 1920-pixel-high picture: one unit at distance d
// covers 960 / tan(30 degrees) / d pixels, about 1663 / d.
class DrawListTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    world->screen() = {1080, 1920};
    world->CreateGameObject("Camera").AddComponent<Camera>();
    // A chain of three versions of a ball of radius 0.1: 1 mm and then 1 cm from the full one.
    full = MakeUvSphere(0.1f, 16, 32);
    auto middle = MakeUvSphere(0.1f, 8, 16);
    middle->lowerDetail = {MakeUvSphere(0.1f, 4, 8), 0.01f};
    full->lowerDetail = {middle, 0.001f};
  }

  // The mesh the list draws for `full` placed `distance` in front of the camera, `scale` times its size.
  const Mesh* Drawn(float distance, float scale = 1.0f) {
    GameObject& ball = world->CreateGameObject("Ball");
    ball.transform().SetPosition({0, 0, -distance});
    ball.transform().SetLocalScale(glm::vec3(scale));
    ball.AddComponent<MeshRenderer>(full, Material::Create(*Shader::Find("Self-Illumin/Diffuse")));
    list.Collect(*world, *Camera::Main(*world), *quad, *Material::Create(*Shader::Find("Sprites/Default")));
    world->Destroy(ball);
    world->Frame(0);
    return list.items().empty() ? nullptr : list.items().front().mesh;
  }

  std::shared_ptr<Mesh> full;
  std::shared_ptr<Mesh> quad = MakeQuad(1, 1);
  GlDrawList list;
};

// Half a pixel of error is allowed: 1 mm reaches it at about 3.3 units, 1 cm at about 33, both
// counted from the ball's nearest side.
TEST_F(DrawListTest, FarMeshesAreDrawnAtTheLowestDetailThatStaysUnderHalfAPixel) {
  const Mesh* middle = full->lowerDetail.mesh.get();
  const Mesh* lowest = middle->lowerDetail.mesh.get();
  EXPECT_EQ(Drawn(2), full.get());
  EXPECT_EQ(Drawn(10), middle);
  EXPECT_EQ(Drawn(60), lowest);
  // Three times the size strays three times as far: it needs to be three times further away.
  EXPECT_EQ(Drawn(6, 3), full.get());
  EXPECT_EQ(Drawn(15, 3), middle);
}

}  // namespace
}  // namespace engine

#endif  // BRELLOQ_HAS_DESKTOP
