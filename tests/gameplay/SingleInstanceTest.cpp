/*
 * Puts a second copy of each single-instance component into a built scene and checks the handover.
 * Adding the copy must destroy the older object and repoint Instance, and destroying the copy must
 * leave Instance null. No frame is run, so both effects have to happen within the calls
 * themselves.
 */
#include <functional>

#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/effects/EffectManager.h"

namespace brelloq::testing {
namespace {

class SingleInstanceTest : public GameplayTest {};

// A second copy of a scene's single component takes over: the older one's object goes at once.
TEST_F(SingleInstanceTest, NewcomerDestroysTheOlderObjectAndTakesOver) {
  struct Kind {
    const char* name;
    // Reads Instance afresh on each call, so the same entry shows the older component, the
    // newcomer and finally null.
    std::function<engine::Component*()> instance;
    std::function<engine::Component&(engine::GameObject&)> add;
  };
  const std::vector<Kind> kinds = {
      {"IngameManager", [] { return IngameManager::Instance; },
       [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<IngameManager>(); }},
      {"PlayerController", [] { return PlayerController::Instance; },
       [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<PlayerController>(); }},
      {"PoolManager", [] { return PoolManager::Instance; },
       [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<PoolManager>(); }},
      {"CameraController", [] { return CameraController::Instance; },
       [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<CameraController>(); }},
      {"EffectManager", [] { return EffectManager::Instance; },
       [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<EffectManager>(); }},
  };
  // One scene serves all kinds, so each later kind is tested with the earlier ones already gone.
  Build({AllLevels({Group(2)})});
  for (const Kind& kind : kinds) {
    // Taken before the newcomer is added, since Instance no longer leads to the older object
    // afterwards.
    engine::GameObject& older = kind.instance()->gameObject();
    engine::Component& newcomer = kind.add(world->CreateGameObject(std::string("Second ") + kind.name));
    EXPECT_TRUE(older.IsDestroyed()) << kind.name;
    EXPECT_EQ(kind.instance(), &newcomer) << kind.name;
    world->Destroy(newcomer.gameObject());
    EXPECT_EQ(kind.instance(), nullptr) << kind.name << ": cleared when its own object goes";
  }
}

}  // namespace
}  // namespace brelloq::testing
