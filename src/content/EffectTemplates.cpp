#include "content/EffectTemplates.h"

#include "content/ParticleLooks.h"
#include "content/RingLook.h"
#include "content/SplashTexture.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/effects/FadingStackController.h"
#include "gameplay/effects/SplashShatterLook.h"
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

// The shock ring of an immortal smash: a thin band of fire round the point where the ball burns
// through, which the fade widens to 2.75 units. Narrow and saturated, so rings that overlap read
// as separate waves instead of veiling the ball in white. A flat band: the fade flattens it
// anyway, and a ring with sides and a bottom blended every pixel twice.
constexpr float kShockOuterRadius = 1.1f;
constexpr float kShockInnerRadius = 0.94f;
constexpr int kShockSegments = 48;
constexpr engine::Color kShockColor{1, 0.45f, 0.08f, 0.8f};

engine::Prefab MakeFadingStackTemplate(engine::World& world) {
  // Made once for the program and shared by every scene, as the ring slices are.
  static const auto mesh = engine::MakeAnnulus(kShockInnerRadius, kShockOuterRadius, kShockSegments);
  return world.CreatePrefab("Fading Stack", [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& root = w.CreateGameObject("Fading Stack");
    // Each copy fades its own material.
    auto material = engine::Material::Create(*engine::Shader::Find("Particles/Alpha"));
    material->SetColor(kShockColor);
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
    engine::GameObject& picture = w.CreateGameObject("Splash Picture", &root);
    auto& renderer = picture.AddComponent<engine::SpriteRenderer>(sprite);
    root.AddComponent<SplashesTextureController>().spRender = &renderer;
    root.AddComponent<SplashShatterLook>().picture = &picture.transform();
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
