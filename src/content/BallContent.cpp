#include "content/BallContent.h"

#include "content/ParticleLooks.h"
#include "content/TintFromMaterial.h"
#include "gameplay/ball/PlayerController.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace brelloq {

namespace {

constexpr float kBallRadius = 0.3f;
// A dark line round the ball, an eighth of its radius wide, in a deep shade of its colour: a ball
// as pale as its own splash, dust and trail (the white one of the last levels) still reads on them.
constexpr engine::Material::Outline kBallOutline{.width = 0.12f, .shade = 0.22f};

engine::TrailRenderer& BuildTrail(engine::World& world, engine::GameObject& ball) {
  engine::GameObject& object = world.CreateGameObject("Trail", &ball);
  auto& trail = object.AddComponent<engine::TrailRenderer>();
  trail.time = 0.25f;
  trail.startWidth = 2 * kBallRadius * 0.8f;
  trail.endWidth = 0;
  trail.startColor = engine::Color(1, 1, 1, 0.6f);  // the ball's colour once the level is known
  trail.endColor = engine::Color(1, 1, 1, 0);
  return trail;
}

engine::ParticleSystem& AddEffect(engine::World& world, engine::GameObject& parent, const char* name,
                                  void (*author)(engine::ParticleSystem&), glm::vec3 offset = glm::vec3(0)) {
  engine::GameObject& object = world.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(offset);
  auto& effect = object.AddComponent<engine::ParticleSystem>();
  author(effect);
  return effect;
}

// The death: chunks and droplets in the ball's colour, a splat on the slice top under the ball
// and a flash; they play together, as children of the burst.
engine::ParticleSystem& BuildDeath(engine::World& world, engine::GameObject& ball,
                                   const std::shared_ptr<engine::Material>& ballMaterial) {
  engine::ParticleSystem& burst = AddEffect(world, ball, "Death Burst", AuthorDeathBurst);
  engine::GameObject& root = burst.gameObject();
  engine::ParticleSystem& droplets = AddEffect(world, root, "Death Droplets", AuthorDeathDroplets);
  engine::ParticleSystem& splat =
      AddEffect(world, root, "Death Splat", AuthorDeathSplat, glm::vec3(0, 0.02f - kBallRadius, 0));
  AddEffect(world, root, "Death Flash", AuthorDeathFlash);
  auto& tint = root.AddComponent<TintFromMaterial>();
  tint.source = ballMaterial;
  tint.systems = {&burst, &droplets, &splat};
  return burst;
}

// Immortal mode: flames left behind, a glow riding along, sparks and a burning trail; all of it
// is shown and hidden with the flame's object.
engine::ParticleSystem& BuildFire(engine::World& world, engine::GameObject& ball) {
  engine::ParticleSystem& flame = AddEffect(world, ball, "Immortal Flame", AuthorImmortalFlame);
  engine::GameObject& root = flame.gameObject();
  AddEffect(world, root, "Immortal Glow", AuthorImmortalGlow);
  AddEffect(world, root, "Immortal Sparks", AuthorImmortalSparks);
  engine::GameObject& trailObject = world.CreateGameObject("Fire Trail", &root);
  auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
  trail.time = 0.4f;
  trail.startWidth = 2 * kBallRadius * 1.5f;
  trail.endWidth = 0;
  trail.startColor = engine::Color(1, 0.6f, 0.1f, 0.85f);
  trail.endColor = engine::Color(0.9f, 0.1f, 0, 0);
  return flame;
}

}  // namespace

PlayerController& BuildBall(engine::World& world, glm::vec3 position) {
  engine::GameObject& ball = world.CreateGameObject("Ball");
  ball.transform().SetPosition(position);
  auto material = engine::Material::Create(*engine::Shader::Find("Self-Illumin/Diffuse"));
  material->name = "Ball";
  // Over the rings it smashes through and the slices flying off them: the ball is always seen.
  material->SetRenderQueue(engine::RenderQueue::Overlay);
  material->SetOutline(kBallOutline);
  // Made once for the program and shared by every scene, as the ring slices are.
  static const auto sphere = engine::MakeUvSphere(kBallRadius, 16, 24);
  auto& renderer = ball.AddComponent<engine::MeshRenderer>(sphere, material);
  auto& player = ball.AddComponent<PlayerController>();
  player.meshRender = &renderer;
  player.playerMaterial = material;
  engine::TrailRenderer& trail = BuildTrail(world, ball);
  auto& trailTint = trail.gameObject().AddComponent<TintFromMaterial>();
  trailTint.source = material;
  trailTint.trail = &trail;
  player.trailEffect = &trail.gameObject();
  player.explodeEffect = &BuildDeath(world, ball, material);
  player.fireEffect = &BuildFire(world, ball);
  return player;
}

}  // namespace brelloq
