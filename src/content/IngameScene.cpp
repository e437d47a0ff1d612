#include "content/IngameScene.h"

#include <memory>
#include <string>

#include "content/BallContent.h"
#include "content/EffectTemplates.h"
#include "content/HoldHint.h"
#include "content/LevelLook.h"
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
constexpr float kTargetLayer = 0.04f;  // world units: the target's rings above the platform's top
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

std::shared_ptr<const std::vector<LevelConfig>> LoadLevelTable(engine::World& world,
                                                               const IngameGameplayOptions& options) {
  // The caller keeps its table for the world's life: it is read in place, not copied.
  if (options.levelTable) return {std::shared_ptr<const void>(), options.levelTable};
  const std::string path = engine::Files::Combine(world.contentDir(), "levels.json");
  LevelTableLoadResult table = LevelTableLoader::LoadFile(path);
  if (!table.Ok()) world.log().Line(table.error);
  for (const std::string& warning : table.warnings) world.log().Line(warning);
  return std::make_shared<const std::vector<LevelConfig>>(std::move(table.levels));
}

engine::ParticleSystem& AddConfetti(engine::World& world, engine::GameObject& parent, const std::string& name,
                                    glm::vec3 position, float roll, void (*author)(engine::ParticleSystem&)) {
  engine::GameObject& object = world.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(glm::vec3(0, 0, roll));
  auto& confetti = object.AddComponent<engine::ParticleSystem>();
  author(confetti);
  return confetti;
}

// Confetti from both sides of the view, two colours a side, and a fountain of two more from the
// finishing platform: the level look gives each one of the level's colours.
std::vector<engine::ParticleSystem*> BuildCelebration(engine::World& world, engine::GameObject& camera,
                                                      engine::GameObject& platform) {
  std::vector<engine::ParticleSystem*> effects;
  for (const float side : {-1.0f, 1.0f}) {
    for (int layer = 0; layer < 2; ++layer) {
      const std::string name = std::string(side < 0 ? "Confetti Left " : "Confetti Right ") + std::to_string(layer);
      // Sprays up and inwards; the second layer from a little further out and lower.
      const glm::vec3 at(side * (1.8f + 0.5f * static_cast<float>(layer)), -3.2f - 0.6f * static_cast<float>(layer),
                         -8);
      effects.push_back(
          &AddConfetti(world, camera, name, at, side * (25.0f + 8.0f * static_cast<float>(layer)), AuthorConfetti));
    }
  }
  for (int layer = 0; layer < 2; ++layer) {
    effects.push_back(&AddConfetti(world, platform, "Confetti Fountain " + std::to_string(layer), glm::vec3(0, 0.1f, 0),
                                   0, AuthorConfettiFountain));
  }
  return effects;
}

struct PillarLook {
  CenterPillarController& pillar;
  std::shared_ptr<engine::Material> material;
};

PillarLook BuildPillar(engine::World& world) {
  engine::GameObject& pillar = world.CreateGameObject("Center Pillar");
  pillar.transform().SetPosition(kPillarPosition);
  // The pivot is the pillar's top: its height scale stretches it downwards only. Its colour comes
  // from the level.
  auto material = LitMaterial(engine::Color(0.96f, 0.96f, 0.94f));
  // The scene's meshes never change: made once for the program and shared by every scene (and by
  // the balance report's worlds on their threads), as the ring slices are.
  static const auto mesh = engine::MakeCylinder(RingLook::kPillarRadius, 1, 32);
  AddMeshChild(world, pillar, mesh, material, glm::vec3(0, -0.5f, 0));
  return {pillar.AddComponent<CenterPillarController>(), std::move(material)};
}

// The finishing platform: a wide drum in the level's colours with a target on its top, a light
// band round a bullseye in the ball's colour. The ball lands on the drum's top, at the pivot.
struct Platform {
  engine::GameObject& object;
  std::shared_ptr<engine::Material> body;
  std::shared_ptr<engine::Material> bullseye;
  std::shared_ptr<engine::Material> band;
};

Platform BuildBottomPillar(engine::World& world) {
  engine::GameObject& bottom = world.CreateGameObject("Bottom Pillar");
  bottom.transform().SetPosition(glm::vec3(kPillarPosition.x, -60, kPillarPosition.z));
  Platform platform{bottom, LitMaterial(engine::Color(0.88f, 0.88f, 0.86f)), LitMaterial(engine::Color::White()),
                    LitMaterial(engine::Color::White())};
  static const auto drum = engine::MakeCylinder(kBottomPillarRadius, kBottomPillarHeight, 48);
  static const auto band = engine::MakeRingSlice(1, 1.25f, 2.05f, kTargetLayer, 0, 64);
  static const auto bullseye = engine::MakeCylinder(0.8f, kTargetLayer, 40);
  AddMeshChild(world, bottom, drum, platform.body, glm::vec3(0, -0.5f * kBottomPillarHeight, 0));
  // Thin layers just above the top, so they never fight it for depth.
  AddMeshChild(world, bottom, band, platform.band, glm::vec3(0, 0.5f * kTargetLayer, 0));
  AddMeshChild(world, bottom, bullseye, platform.bullseye, glm::vec3(0, 0.5f * kTargetLayer, 0));
  return platform;
}

}  // namespace

void BuildIngameGameplay(engine::World& world, const IngameGameplayOptions& options) {
  engine::Transform& sun = BuildSun(world, kSunPosition, kSunTarget);
  std::shared_ptr<engine::Material> background;
  engine::GameObject& camera = BuildCamera(world, kCameraPosition, kCameraLookAt, background);
  // Quicker than the default 0.2 s, so the ball stays in view through an immortal plunge.
  camera.AddComponent<CameraController>().smoothTime = 0.1f;
  PillarLook pillar = BuildPillar(world);
  Platform platform = BuildBottomPillar(world);
  std::vector<engine::ParticleSystem*> celebration = BuildCelebration(world, camera, platform.object);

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
  manager.centerPillarControl = &pillar.pillar;
  manager.bottomPillarTrans = &platform.object.transform();
  manager.sunTrans = &sun;
  manager.backgroundMaterial = std::move(background);
  manager.deadlyStackPartMaterial = LitMaterial(engine::Color::Black());
  manager.completedLevelEffects = celebration;

  // After the manager: the look's first frame follows the level start.
  auto& look = world.CreateGameObject("Level Look").AddComponent<LevelLook>();
  look.pillar = std::move(pillar.material);
  look.platformBody = std::move(platform.body);
  look.platformBullseye = std::move(platform.bullseye);
  look.platformBand = std::move(platform.band);
  look.confetti = std::move(celebration);
  BuildHoldHint(world);
}

}  // namespace brelloq
