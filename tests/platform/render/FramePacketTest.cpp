#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/frame/FramePacket.h"
#include "platform/render/frame/InterfaceBatches.h"
#include "platform/render/frame/ScreenTint.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuad.h"
#include "support/CoreFixture.h"
#include "support/TowerScene.h"

namespace engine {
namespace {

// Frames made headless, as a window would draw them: the packet's draws, counted without a display.
class FramePacketTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    world->screen() = {1080, 1920};
    backend = std::make_unique<HeadlessBackend>(*world, TestAdNetwork::Settings{});
    backend->BuildFramePackets();
  }

  void TearDown() override {
    world.reset();
    backend.reset();
  }

  const FramePacket& Frame() {
    world->Frame(0);
    return backend->lastPacket();
  }

  // A fresh world with a tower of `rings` rings, on a small phone's screen.
  const FramePacket& TowerFrame(int rings) {
    world.reset();
    world = std::make_unique<World>(Options());
    SetUp();
    world->screen() = {270, 480};
    testing::BuildTower(*world, rings);
    return Frame();
  }

  std::unique_ptr<HeadlessBackend> backend;
};

// However tall the tower, its slices share a handful of meshes and looks: the opaque pass's draw
// calls stay flat while culling keeps the triangles to what the camera sees.
TEST_F(FramePacketTest, TowerDrawCallsStayFlatWhateverItsHeight) {
  const DrawStats small = TowerFrame(8).stats;
  const DrawStats tall = TowerFrame(200).stats;
  EXPECT_LE(tall.DrawCallsOf(RenderPass::Opaque), 16);
  EXPECT_EQ(tall.DrawCallsOf(RenderPass::Opaque), small.DrawCallsOf(RenderPass::Opaque));
  EXPECT_EQ(tall.DrawCallsOf(RenderPass::Backdrop), 1);
  // 200 rings of 8 slices are far more than the camera sees; culling keeps most of them back.
  EXPECT_LT(tall.triangles, 3 * small.triangles);
}

// A ball of radius 0.5 at the origin seen by a camera at `eye` looking down -z: in the packet only
// while some of its box lies inside the view volume. At 5 units the picture is 3.25 units wide.
TEST_F(FramePacketTest, MeshesOutsideTheViewAreCulled) {
  struct Case {
    glm::vec3 eye;
    bool drawn;
  };
  const Case cases[] = {
      {{0, 0, 5}, true},      // straight ahead
      {{0, 0, -5}, false},    // behind the camera
      {{40, 0, 5}, false},    // far to the side
      {{0, 0, 1200}, false},  // beyond the far plane
      {{2.0f, 0, 5}, true},   // its right side just inside the left border of the picture
      {{2.4f, 0, 5}, false},  // ... and just outside it
      {{0, 0, 0.2f}, true},   // the eye inside it, the near plane cutting it
  };
  GameObject& eye = world->CreateGameObject("Camera");
  eye.AddComponent<Camera>();
  world->CreateGameObject("Ball").AddComponent<MeshRenderer>(MakeUvSphere(0.5f, 8, 16),
                                                             testing::MakeMaterial("Unlit/Color", Color::White()));
  for (const Case& c : cases) {
    eye.transform().SetPosition(c.eye);
    EXPECT_EQ(Frame().items.size(), c.drawn ? 1u : 0u) << "camera at " << c.eye.x << ", " << c.eye.z;
  }
}

// A camera at the origin looking down -z over a 1920-pixel-high picture: one unit at distance d
// covers 960 / tan(30 degrees) / d pixels, about 1663 / d. Half a pixel of error is allowed: 1 mm
// reaches it at about 3.3 units, 1 cm at about 33, both counted from the ball's nearest side.
TEST_F(FramePacketTest, FarMeshesAreDrawnAtTheLowestDetailThatStaysUnderHalfAPixel) {
  world->CreateGameObject("Camera").AddComponent<Camera>();
  // A chain of three versions of a ball of radius 0.1: 1 mm and then 1 cm from the full one.
  std::shared_ptr<Mesh> full = MakeUvSphere(0.1f, 16, 32);
  auto middle = MakeUvSphere(0.1f, 8, 16);
  middle->lowerDetail = {MakeUvSphere(0.1f, 4, 8), 0.01f};
  full->lowerDetail = {middle, 0.001f};
  const Mesh* lowest = middle->lowerDetail.mesh.get();
  GameObject& ball = world->CreateGameObject("Ball");
  ball.AddComponent<MeshRenderer>(full, Material::Create(*Shader::Find("Self-Illumin/Diffuse")));
  // The mesh drawn for the ball `distance` in front of the camera, `scale` times its size.
  const auto drawn = [&](float distance, float scale) {
    ball.transform().SetPosition({0, 0, -distance});
    ball.transform().SetLocalScale(glm::vec3(scale));
    const FramePacket& packet = Frame();
    return packet.items.empty() ? nullptr : packet.items.front().mesh;
  };
  EXPECT_EQ(drawn(2, 1), full.get());
  EXPECT_EQ(drawn(10, 1), middle.get());
  EXPECT_EQ(drawn(60, 1), lowest);
  // Three times the size strays three times as far: it needs to be three times further away.
  EXPECT_EQ(drawn(6, 3), full.get());
  EXPECT_EQ(drawn(15, 3), middle.get());
  // The frame's triangles are those of the detail drawn.
  EXPECT_EQ(Frame().stats.triangles, static_cast<std::int64_t>(middle->triangleCount()));
}

// An outlined material draws its mesh twice from the same renderer: first the outline, grown about
// the mesh's centre, back faces only, darkened by its shade; then the mesh as it is.
TEST_F(FramePacketTest, OutlinedMaterialDrawsItsOutlineJustBeforeTheMesh) {
  GameObject& eye = world->CreateGameObject("Camera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0, 0, 5});
  auto material = Material::Create(*Shader::Find("Self-Illumin/Diffuse"));
  material->SetRenderQueue(RenderQueue::Overlay);
  material->SetOutline({.width = 0.25f, .shade = 0.2f});
  GameObject& ball = world->CreateGameObject("Ball");
  ball.transform().SetPosition({1, 0, 0});
  const auto& renderer = ball.AddComponent<MeshRenderer>(MakeUvSphere(0.5f, 8, 16), material);
  const FramePacket& packet = Frame();
  ASSERT_EQ(packet.items.size(), 2u);
  ASSERT_EQ(packet.overlayRuns.size(), 2u);
  const DrawItem& outline = packet.items[packet.overlayRuns[0].first];
  const DrawItem& mesh = packet.items[packet.overlayRuns[1].first];
  EXPECT_EQ(outline.source, &renderer);
  EXPECT_EQ(mesh.source, &renderer);
  EXPECT_TRUE(outline.look.backFaces);
  EXPECT_FALSE(mesh.look.backFaces);
  EXPECT_FLOAT_EQ(outline.instance.model[0][0], 1.25f);
  EXPECT_FLOAT_EQ(outline.instance.model[3][0], 1.0f);  // grown about the centre
  EXPECT_FLOAT_EQ(outline.instance.tint.r, 0.2f);
  EXPECT_EQ(mesh.instance.model, ball.transform().localToWorldMatrix());
}

// Interface quads keep their order; neighbours that sample the same texture share one draw, and
// quads with nothing to fill add none. The stats panel's layer is drawn but not counted.
TEST_F(FramePacketTest, InterfaceQuadsBatchByTextureInTheirOrder) {
  const Texture imageA(2, 2);
  const Texture imageB(2, 2);
  const auto quad = [](UiQuadKind kind, const Texture* texture = nullptr, float side = 10) {
    UiQuad q;
    q.kind = kind;
    q.rect = {{0, 0}, {side, side}};
    q.visible = q.rect;
    q.texture = texture;
    return q;
  };
  const std::vector<UiQuad> quads{quad(UiQuadKind::RoundedRect),
                                  quad(UiQuadKind::Glyph),
                                  quad(UiQuadKind::Glyph),
                                  quad(UiQuadKind::Glyph, nullptr, 0),
                                  quad(UiQuadKind::Plain),
                                  quad(UiQuadKind::Texture, &imageA),
                                  quad(UiQuadKind::Texture, &imageA),
                                  quad(UiQuadKind::Texture, &imageB),
                                  quad(UiQuadKind::Texture, nullptr)};
  FramePacket packet;
  AddInterfaceLayer(quads, {1080, 1920}, Counted::Yes, packet);
  struct Expected {
    InterfaceTexture source;
    const Texture* image;
    std::size_t quads;
  };
  const Expected expected[] = {{InterfaceTexture::None, nullptr, 1},  {InterfaceTexture::FontAtlas, nullptr, 2},
                               {InterfaceTexture::None, nullptr, 1},  {InterfaceTexture::Image, &imageA, 2},
                               {InterfaceTexture::Image, &imageB, 1}, {InterfaceTexture::None, nullptr, 1}};
  ASSERT_EQ(packet.interfaceBatches.size(), std::size(expected));
  std::size_t first = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const InterfaceBatch& batch = packet.interfaceBatches[i];
    EXPECT_EQ(batch.source, expected[i].source) << "batch " << i;
    EXPECT_EQ(batch.image, expected[i].image) << "batch " << i;
    EXPECT_EQ(batch.first, first) << "batch " << i;
    EXPECT_EQ(batch.count, 6 * expected[i].quads) << "batch " << i;
    first += batch.count;
  }
  EXPECT_EQ(packet.interfaceVertices.size(), first);
  EXPECT_EQ(packet.stats.DrawCallsOf(RenderPass::Interface), 6);
  EXPECT_EQ(packet.stats.triangles, 16);

  AddInterfaceLayer(quads, {1080, 1920}, Counted::No, packet);
  EXPECT_EQ(packet.interfaceLayers.size(), 2u);
  EXPECT_EQ(packet.stats.drawCalls, 6);
}

// Round and rounded shapes drawn whole leave out their clear corners, yet keep every pixel they
// fill: each point of the shape's outline lies inside the triangles drawn for it.
TEST_F(FramePacketTest, RoundShapesDrawOnlyAroundThePixelsTheyCover) {
  struct Case {
    UiQuadKind kind;
    glm::vec2 size;
    float radius;
  };
  const Case cases[] = {{UiQuadKind::Circle, {300, 300}, 0},
                        {UiQuadKind::Circle, {400, 120}, 0},
                        {UiQuadKind::RoundedRect, {500, 140}, 70},
                        {UiQuadKind::RoundedRect, {500, 300}, 40}};
  for (const Case& c : cases) {
    UiQuad quad;
    quad.kind = c.kind;
    quad.rect = {{100, 200}, glm::vec2(100, 200) + c.size};
    quad.visible = quad.rect;
    quad.cornerRadius = c.radius;
    FramePacket packet;
    packet.view.viewport = {540, 960};
    AddInterfaceLayer(std::vector<UiQuad>{quad}, {1080, 1920}, Counted::Yes, packet);
    const std::vector<InterfaceVertex>& vertices = packet.interfaceVertices;
    ASSERT_EQ(vertices.size(), 18u);
    double area = 0;
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
      const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
      area += 0.5 * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
    }
    EXPECT_LT(area, c.size.x * c.size.y - 100) << "the corners are drawn";
    // The outline, sampled: on the ellipse, or on the rounded rectangle's arcs and sides.
    const glm::vec2 half = c.size * 0.5f;
    const glm::vec2 centre = quad.rect.center();
    for (int step = 0; step < 360; ++step) {
      const float angle = glm::radians(static_cast<float>(step));
      const glm::vec2 along(std::cos(angle), std::sin(angle));
      glm::vec2 point = centre + along * half;
      if (c.kind == UiQuadKind::RoundedRect) {
        const glm::vec2 inner = half - glm::vec2(c.radius);
        point = centre + glm::sign(along) * inner + along * c.radius;
      }
      bool inside = false;
      for (std::size_t i = 0; i < vertices.size() && !inside; i += 3) {
        const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
        const auto side = [&](glm::vec2 p, glm::vec2 q) {
          return (q.x - p.x) * (point.y - p.y) - (point.x - p.x) * (q.y - p.y) >= -1e-2f;
        };
        inside = side(a, b) && side(b, d) && side(d, a);
      }
      EXPECT_TRUE(inside) << "shape " << static_cast<int>(c.kind) << " " << c.size.x << "x" << c.size.y
                          << ": outline at " << step << " degrees is cut off";
    }
  }
}

// The interface's leading full-screen plain quads fold into one tint, blended as the interface
// would blend them; the first quad that is not one (a smaller panel, a picture) ends the fold.
TEST_F(FramePacketTest, LeadingFullScreenDimsFoldIntoOneTint) {
  const glm::vec2 canvas{1080, 1920};
  const auto plain = [&](Color color, UiRect area) {
    UiQuad quad;
    quad.rect = area;
    quad.visible = area;
    quad.color = color;
    return quad;
  };
  const UiRect screen{{0, 0}, canvas};
  const std::vector<UiQuad> quads{plain({1, 0, 0, 0.5f}, screen), plain({0, 0, 1, 0.5f}, screen),
                                  plain({0, 1, 0, 0.5f}, {{0, 0}, {1080, 1000}}), plain({1, 1, 1, 1}, screen)};
  ScreenTint tint(0.0f);
  EXPECT_EQ(FoldScreenTints(quads, canvas, tint), 2u);
  // Over x: mix(mix(x, red, 0.5), blue, 0.5) = 0.25 x + 0.25 red + 0.5 blue.
  EXPECT_NEAR(tint.a, 0.75f, 1e-6f);
  EXPECT_NEAR(tint.r, 0.25f / 0.75f, 1e-6f);
  EXPECT_NEAR(tint.g, 0.0f, 1e-6f);
  EXPECT_NEAR(tint.b, 0.5f / 0.75f, 1e-6f);

  // Through the frame: the dims leave the interface and reach the view; the panel stays.
  world->CreateGameObject("Camera").AddComponent<Camera>();
  GameObject& canvasObject = world->CreateGameObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  const auto image = [&](const char* name, Color color, glm::vec2 anchorMax) {
    GameObject& object = world->CreateGameObject(name, &canvasObject);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    object.AddComponent<Image>().SetColor(color);
  };
  image("Dim", {0, 0, 0, 0.4f}, {1, 1});
  image("Panel", {1, 1, 1, 1}, {1, 0.5f});
  const FramePacket& packet = Frame();
  EXPECT_NEAR(packet.view.tint.a, 0.4f, 1e-6f);
  EXPECT_EQ(packet.interfaceVertices.size(), 6u);
}

}  // namespace
}  // namespace engine
