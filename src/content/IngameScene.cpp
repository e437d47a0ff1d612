#include "content/IngameScene.h"

#include <memory>

#include "content/BallContent.h"
#include "content/EffectTemplates.h"
#include "content/LevelTableLoader.h"
#include "content/ParticleLooks.h"
#include "content/RingLook.h"
#include "content/RingTemplates.h"
#include "content/SceneKit.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/CenterPillarController.h"
#include "gameplay/tower/PoolManager.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

namespace {

// The layout around the in-game manager's defaults: rings at x 0, z 4, the top one at y -1,
// 2 apart, 0.5 high. The ball hangs over the middle of the rings' slices on the camera's side.
constexpr glm::vec3 kBallStart(0, 0, 4 + 0.5f * (RingLook::kInnerRadius + RingLook::kOuterRadius));
// With the pillar's pivot at this height, the bottom pillar's top (5.5 minus the pillar height)
// falls exactly one ring space below the last ring's top: y0 = 1 + stackSpace - 1.5 x ring height.
constexpr glm::vec3 kPillarPosition(0, 2.25f, 4);
constexpr float kBottomPillarRadius = 2.6f;
constexpr float kBottomPillarHeight = 3;
constexpr glm::vec3 kCameraPosition(0, 9, 13);
constexpr glm::vec3 kCameraLookAt(0, -2, 4.5f);
constexpr glm::vec3 kSunPosition(5, 12, 12);
constexpr glm::vec3 kSunTarget(0, 0, 4);

// A mesh on a child object, `offset` from the parent's pivot, so the parent's scale stretches it.
void AddMeshChild(engine::World& world, engine::GameObject& parent, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, glm::vec3 offset) {
  engine::GameObject& child = world.CreateGameObject(parent.name() + " Mesh", &parent);
  child.transform().SetLocalPosition(offset);
  child.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

std::vector<LevelConfig> LoadLevelTable(engine::World& world, const IngameGameplayOptions& options) {
  if (options.levelTable) return *options.levelTable;
  const std::string path = engine::Files::Combine(world.contentDir(), "levels.json");
  LevelTableLoadResult table = LevelTableLoader::LoadFile(path);
  if (!table.Ok()) world.log().Line(table.error);
  return std::move(table.levels);
}

std::vector<engine::ParticleSystem*> BuildCelebration(engine::World& world, engine::GameObject& camera) {
  std::vector<engine::ParticleSystem*> effects;
  for (const float side : {-1.0f, 1.0f}) {
    engine::GameObject& object = world.CreateGameObject(side < 0 ? "Confetti Left" : "Confetti Right", &camera);
    object.transform().SetLocalPosition(glm::vec3(side * 1.8f, -3.2f, -8));
    object.transform().SetLocalEulerAngles(glm::vec3(0, 0, side * 25));  // sprays up and inwards
    auto& confetti = object.AddComponent<engine::ParticleSystem>();
    AuthorConfetti(confetti);
    effects.push_back(&confetti);
  }
  return effects;
}

CenterPillarController& BuildPillar(engine::World& world) {
  engine::GameObject& pillar = world.CreateGameObject("Center Pillar");
  pillar.transform().SetPosition(kPillarPosition);
  // The pivot is the pillar's top: its height scale stretches it downwards only.
  AddMeshChild(world, pillar, engine::MakeCylinder(RingLook::kPillarRadius, 1, 32),
               LitMaterial(engine::Color(0.96f, 0.96f, 0.94f)), glm::vec3(0, -0.5f, 0));
  return pillar.AddComponent<CenterPillarController>();
}

engine::Transform& BuildBottomPillar(engine::World& world) {
  engine::GameObject& bottom = world.CreateGameObject("Bottom Pillar");
  bottom.transform().SetPosition(glm::vec3(kPillarPosition.x, -60, kPillarPosition.z));
  // The pivot is the top surface the ball lands on.
  AddMeshChild(world, bottom, engine::MakeCylinder(kBottomPillarRadius, kBottomPillarHeight, 48),
               LitMaterial(engine::Color(0.88f, 0.88f, 0.86f)), glm::vec3(0, -0.5f * kBottomPillarHeight, 0));
  return bottom.transform();
}

}  // namespace

void BuildIngameGameplay(engine::World& world, const IngameGameplayOptions& options) {
  engine::Transform& sun = BuildSun(world, kSunPosition, kSunTarget);
  std::shared_ptr<engine::Material> background;
  engine::GameObject& camera = BuildCamera(world, kCameraPosition, kCameraLookAt, background);
  // Quicker than the default 0.2 s, so the ball stays in view through an immortal plunge.
  camera.AddComponent<CameraController>().smoothTime = 0.1f;
  std::vector<engine::ParticleSystem*> celebration = BuildCelebration(world, camera);
  CenterPillarController& pillar = BuildPillar(world);
  engine::Transform& bottomPillar = BuildBottomPillar(world);

  engine::GameObject& pool = world.CreateGameObject("Pool");
  pool.AddComponent<PoolManager>().stackTemplates = MakeRingTemplates(world);
  engine::GameObject& effects = world.CreateGameObject("Effects");
  AuthorEffectTemplates(world, effects.AddComponent<EffectManager>());

  // Before the manager: the ball's first frame must run before the level start.
  BuildBall(world, kBallStart);

  engine::GameObject& managerObject = world.CreateGameObject("Ingame Manager");
  auto& manager = managerObject.AddComponent<IngameManager>();
  manager.testingLevel = options.testingLevel;
  manager.listLevelConfig = LoadLevelTable(world, options);
  manager.centerPillarControl = &pillar;
  manager.bottomPillarTrans = &bottomPillar;
  manager.sunTrans = &sun;
  manager.backgroundMaterial = std::move(background);
  manager.deadlyStackPartMaterial = LitMaterial(engine::Color::Black());
  manager.completedLevelEffects = std::move(celebration);
}

}  // namespace brelloq
