#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/effects/FadingStackController.h"
#include "gameplay/effects/SplashesTextureController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace brelloq::testing {
namespace {

class EffectManagerTest : public GameplayTest {
 protected:
  void SetUp() override {
    Build({AllLevels({Group(2)})});
    // Keep the ball's own bounces out of the pools.
    ball().gameObject().SetActive(false);
  }

  EffectManager& effects() const { return *EffectManager::Instance; }
};

TEST_F(EffectManagerTest, PoolsGrowOnlyWhileEveryEffectIsBusy) {
  Frames(1);
  engine::Transform& ring = Rings().front()->transform();
  struct Kind {
    const char* name;
    std::function<void()> create;
    std::function<std::vector<engine::Component*>()> pool;
  };
  const auto list = [](const auto& entries) { return std::vector<engine::Component*>(entries.begin(), entries.end()); };
  const std::vector<Kind> kinds = {
      {"fading ring", [&] { effects().CreateFadingStackEffect(glm::vec3(0, -1, 4)); },
       [&] { return list(effects().ListFadingStackControl()); }},
      {"splash",
       [&] { effects().CreateSplashesTextureEffect(glm::vec3(0, -0.7f, 5.7f), engine::Color::White(), &ring); },
       [&] { return list(effects().ListSplashesTextureControl()); }},
      {"dust", [&] { effects().CreateSplashesDustEffect(glm::vec3(0, -0.7f, 5.7f)); },
       [&] { return list(effects().ListSplashesDustParticle()); }},
  };
  for (const Kind& kind : kinds) {
    kind.create();
    EXPECT_EQ(kind.pool().size(), 1u) << kind.name;
    kind.create();
    EXPECT_EQ(kind.pool().size(), 2u) << kind.name << ": the first is still running";
    Frames(40);  // longer than any of them lasts
    for (engine::Component* effect : kind.pool()) EXPECT_FALSE(effect->gameObject().activeInHierarchy()) << kind.name;
    kind.create();
    EXPECT_EQ(kind.pool().size(), 2u) << kind.name;
    EXPECT_TRUE(kind.pool().front()->gameObject().activeInHierarchy()) << kind.name << ": the first free one is reused";
  }
}

TEST_F(EffectManagerTest, FadingRingWidensFadesAndComesBackAsItWas) {
  Frames(1);
  const engine::Color authored = effects().fadingStackTemplate.Get<engine::MeshRenderer>()->sharedMaterial()->color();
  effects().CreateFadingStackEffect(glm::vec3(0, -1, 4));
  FadingStackController& ring = *effects().ListFadingStackControl().front();
  engine::Material& material = *ring.render->sharedMaterial();
  const glm::vec3 firstStep = ring.transform().localScale();  // the fade's first step runs at once
  EXPECT_NEAR(firstStep.x, 1 + 1.5f * 0.2f, 1e-5f);
  EXPECT_NEAR(firstStep.y, 0.8f, 1e-5f);
  Frames(2);
  EXPECT_GT(ring.transform().localScale().x, firstStep.x);
  EXPECT_LT(material.color().a, authored.a);
  Frames(4);
  EXPECT_FALSE(ring.gameObject().activeSelf());
  EXPECT_EQ(material.color(), authored) << "alpha included";

  effects().CreateFadingStackEffect(glm::vec3(0, -3, 4));
  EXPECT_EQ(ring.transform().localScale(), firstStep) << "reused from scale 1";
  Frames(6);
  ring.gameObject().SetActive(true);
  ring.StartFade(2.5f, 0);
  EXPECT_FALSE(ring.gameObject().activeSelf()) << "a fade of no time ends in its first step";
  EXPECT_EQ(material.color(), authored);
}

// Rings that overlap in time fade apart: each copy has its own material, so a later one starts
// from the authored colour, not from where the earlier one's fade has got to.
TEST_F(EffectManagerTest, OverlappingFadingRingsFadeTheirOwnColours) {
  Frames(1);
  effects().CreateFadingStackEffect(glm::vec3(0, -1, 4));
  Frames(3);
  effects().CreateFadingStackEffect(glm::vec3(0, -3, 4));
  const auto& rings = effects().ListFadingStackControl();
  ASSERT_EQ(rings.size(), 2u);
  const engine::Material& first = *rings[0]->render->sharedMaterial();
  const engine::Material& second = *rings[1]->render->sharedMaterial();
  EXPECT_NE(&first, &second);
  EXPECT_GT(second.color().a, first.color().a);
}

TEST_F(EffectManagerTest, SplashTakesTheColourButDrawsItsOwnAlpha) {
  // Before the first frame no time has passed, so the fade's first step leaves the alpha drawn.
  engine::Transform& ring = manager().centerPillarControl->transform();
  for (int i = 0; i < 20; ++i) {
    effects().CreateSplashesTextureEffect(glm::vec3(0, -0.7f, 5.7f), engine::Color(0.2f, 0.4f, 0.6f, 0.05f), &ring);
  }
  for (const SplashesTextureController* splash : effects().ListSplashesTextureControl()) {
    const engine::Color color = splash->spRender->color();
    EXPECT_EQ(color.r, 0.2f);
    EXPECT_EQ(color.b, 0.6f);
    EXPECT_GE(color.a, 0.4f);
    EXPECT_LE(color.a, 0.8f);
    EXPECT_EQ(splash->transform().parent(), &ring) << "turns with the ring";
  }
}

// A splash on a ring that shatters goes with it instead of hanging where the ring was; taken
// again from the pool, it shows whole.
TEST_F(EffectManagerTest, SplashOnAShatteredRingVanishesWithItAndComesBackWholeOnReuse) {
  Frames(1);  // the level start places the rings
  StackController& ring = *Rings().front();
  const auto picture = [this]() -> const engine::Transform& {
    return effects().ListSplashesTextureControl().front()->spRender->transform();
  };
  effects().CreateSplashesTextureEffect(ring.transform().position(), engine::Color::White(), &ring.transform());
  Frames(1);
  EXPECT_EQ(picture().localScale(), glm::vec3(1));
  ring.ShatterAllParts();
  Frames(1);  // 0.1 s of the 0.15 s
  EXPECT_GT(picture().localScale().x, 0);
  EXPECT_LT(picture().localScale().x, 1);
  Frames(1);
  EXPECT_EQ(picture().localScale(), glm::vec3(0));
  // The ring goes back to its pool after a second, freeing the splash; the next one takes it.
  Frames(12);
  StackController& other = *Rings().front();
  effects().CreateSplashesTextureEffect(other.transform().position(), engine::Color::White(), &other.transform());
  ASSERT_EQ(effects().ListSplashesTextureControl().size(), 1u);
  EXPECT_EQ(picture().localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace brelloq::testing
