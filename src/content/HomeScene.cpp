#include "content/HomeScene.h"

#include <memory>
#include <string>

#include "content/RingLook.h"
#include "content/SceneKit.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "screens/HomeManager.h"

namespace brelloq {
namespace {

// The pillar's pivot is the top of its top ring: where the ball lands. The ball falls onto the
// middle of the ring's slices on the camera's side.
constexpr float kRingMiddle = 0.5f * (RingLook::kInnerRadius + RingLook::kOuterRadius);
constexpr glm::vec3 kBallStart(0, 3, kRingMiddle);
constexpr float kBallRadius = 0.42f;
constexpr float kPillarHeight = 16;
constexpr int kRings = 4;
constexpr float kRingSpace = 2;
constexpr float kRingTwistDegrees = 22;  // each ring turned a little further: the tower's spiral
constexpr int kSlices = 8;

constexpr glm::vec3 kCameraPosition(0, 5, 13);
constexpr glm::vec3 kCameraLookAt(0, 0, 0);
constexpr glm::vec3 kSunPosition(5, 12, 12);

constexpr engine::Color kSkyTop{0.36f, 0.24f, 0.77f, 1};
constexpr engine::Color kSkyBottom{1.0f, 0.44f, 0.57f, 1};
constexpr engine::Color kBallColor{1.0f, 0.84f, 0.25f, 1};
constexpr engine::Color kPillarColor{0.8f, 0.74f, 0.97f, 1};  // a pale tone of the sky
constexpr engine::Color kDeadlyColor{0.08f, 0.08f, 0.12f, 1};
constexpr engine::Color kRingColors[] = {{0.12f, 0.78f, 0.66f, 1}, {1.0f, 0.54f, 0.12f, 1}};

// Ring `index` from the top, its top `index` ring spaces below the pillar's pivot. The top ring
// is all colour; lower ones show one deadly slice each, as the game's towers do.
void BuildRing(engine::World& world, engine::GameObject& pillar, int index,
               const std::shared_ptr<engine::Mesh>& slice) {
  engine::GameObject& ring = world.CreateGameObject("Ring " + std::to_string(index), &pillar);
  ring.transform().SetLocalPosition(
      glm::vec3(0, -0.5f * RingLook::kHeight - kRingSpace * static_cast<float>(index), 0));
  ring.transform().SetLocalEulerAngles(glm::vec3(0, kRingTwistDegrees * static_cast<float>(index), 0));
  const auto colour = LitMaterial(kRingColors[index % 2]);
  const auto deadly = LitMaterial(kDeadlyColor);
  for (int i = 0; i < kSlices; ++i) {
    engine::GameObject& part = world.CreateGameObject("Slice " + std::to_string(i), &ring);
    part.transform().SetLocalEulerAngles(glm::vec3(0, 360.0f / kSlices * static_cast<float>(i), 0));
    const bool isDeadly = index > 0 && i == kSlices / 2;
    part.AddComponent<engine::MeshRenderer>(slice, isDeadly ? deadly : colour);
  }
}

engine::GameObject& BuildPillar(engine::World& world) {
  engine::GameObject& pillar = world.CreateGameObject("Home Pillar");
  engine::GameObject& column = world.CreateGameObject("Home Pillar Mesh", &pillar);
  column.transform().SetLocalPosition(glm::vec3(0, -0.5f * kPillarHeight, 0));
  column.AddComponent<engine::MeshRenderer>(engine::MakeCylinder(RingLook::kPillarRadius, kPillarHeight, 32),
                                            LitMaterial(kPillarColor));
  const std::shared_ptr<engine::Mesh> slice = MakeTowerSlice(kSlices);
  for (int i = 0; i < kRings; ++i) BuildRing(world, pillar, i, slice);
  return pillar;
}

}  // namespace

void BuildHomeScene(engine::World& world) {
  BuildSun(world, kSunPosition, glm::vec3(0));
  std::shared_ptr<engine::Material> background;
  BuildCamera(world, kCameraPosition, kCameraLookAt, background);
  background->SetColor("_TopColor", kSkyTop);
  background->SetColor("_BottomColor", kSkyBottom);
  engine::GameObject& pillar = BuildPillar(world);

  engine::GameObject& ball = world.CreateGameObject("Home Ball");
  ball.transform().SetPosition(kBallStart);
  auto& ballRenderer =
      ball.AddComponent<engine::MeshRenderer>(engine::MakeUvSphere(kBallRadius, 16, 24), LitMaterial(kBallColor));

  engine::GameObject& managerObject = world.CreateGameObject("Home Manager");
  auto& manager = managerObject.AddComponent<HomeManager>();
  manager.mainCharacterMeshRender = &ballRenderer;
  manager.bottomPillarTrans = &pillar;
}

}  // namespace brelloq
