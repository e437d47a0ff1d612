#include "content/EffectTemplates.h"

#include "content/ParticleLooks.h"
#include "content/RingLook.h"
#include "content/SplashTexture.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/effects/FadingStackController.h"
#include "gameplay/effects/SplashesTextureController.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace brelloq {

namespace {

constexpr float kSplashSize = 1.1f;  // world units across

engine::Prefab MakeFadingStackTemplate(engine::World& world) {
  // A whole ring of the tower's size, with no cut.
  auto mesh = engine::MakeRingSlice(1, RingLook::kInnerRadius, RingLook::kOuterRadius,
                                    RingLook::kHeight, 0, 72);
  return world.CreatePrefab("Fading Stack", [mesh](engine::World& w) -> engine::GameObject& {
    engine::GameObject& root = w.CreateGameObject("Fading Stack");
    // Each copy fades its own material.
    auto material = engine::Material::Create(*engine::Shader::Find("Self-Illumin/Transparent"));
    material->SetColor(engine::Color(1, 1, 1, 0.5f));
    auto& renderer = root.AddComponent<engine::MeshRenderer>(mesh, material);
    root.AddComponent<FadingStackController>().render = &renderer;
    return root;
  });
}

engine::Prefab MakeSplashTemplate(engine::World& world) {
  engine::Sprite sprite;
  sprite.texture = SplashTexture();
  sprite.size = glm::vec2(kSplashSize);
  return world.CreatePrefab("Splash", [sprite](engine::World& w) -> engine::GameObject& {
    engine::GameObject& root = w.CreateGameObject("Splash");
    auto& renderer = root.AddComponent<engine::SpriteRenderer>(sprite);
    root.AddComponent<SplashesTextureController>().spRender = &renderer;
    return root;
  });
}

engine::Prefab MakeDustTemplate(engine::World& world) {
  return world.CreatePrefab("Dust", [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& root = w.CreateGameObject("Dust");
    AuthorDust(root.AddComponent<engine::ParticleSystem>());
    return root;
  });
}

}  // namespace

void AuthorEffectTemplates(engine::World& world, EffectManager& effects) {
  effects.fadingStackTemplate = MakeFadingStackTemplate(world);
  effects.splashesTextureTemplate = MakeSplashTemplate(world);
  effects.splashesDustTemplate = MakeDustTemplate(world);
}

}  // namespace brelloq
