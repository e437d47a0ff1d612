#include "content/BallContent.h"

#include "content/ParticleLooks.h"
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

engine::GameObject& BuildTrail(engine::World& world, engine::GameObject& ball) {
  engine::GameObject& object = world.CreateGameObject("Trail", &ball);
  auto& trail = object.AddComponent<engine::TrailRenderer>();
  trail.time = 0.25f;
  trail.startWidth = 2 * kBallRadius * 0.8f;
  trail.endWidth = 0;
  trail.startColor = engine::Color(1, 1, 1, 0.55f);
  trail.endColor = engine::Color(1, 1, 1, 0);
  return object;
}

engine::ParticleSystem& BuildEffect(engine::World& world, engine::GameObject& ball, const char* name,
                                    void (*author)(engine::ParticleSystem&)) {
  engine::GameObject& object = world.CreateGameObject(name, &ball);
  auto& effect = object.AddComponent<engine::ParticleSystem>();
  author(effect);
  return effect;
}

}  // namespace

PlayerController& BuildBall(engine::World& world, glm::vec3 position) {
  engine::GameObject& ball = world.CreateGameObject("Ball");
  ball.transform().SetPosition(position);
  auto material = engine::Material::Create(*engine::Shader::Find("Self-Illumin/Diffuse"));
  material->name = "Ball";
  auto& renderer = ball.AddComponent<engine::MeshRenderer>(engine::MakeUvSphere(kBallRadius, 16, 24), material);
  auto& player = ball.AddComponent<PlayerController>();
  player.meshRender = &renderer;
  player.playerMaterial = material;
  player.trailEffect = &BuildTrail(world, ball);
  player.explodeEffect = &BuildEffect(world, ball, "Death Burst", AuthorDeathBurst);
  player.fireEffect = &BuildEffect(world, ball, "Immortal Flame", AuthorImmortalFlame);
  return player;
}

}  // namespace brelloq
