#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "content/IngameScene.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/level/LevelConfig.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/CenterPillarController.h"
#include "gameplay/tower/PoolManager.h"
#include "gameplay/tower/StackController.h"
#include "platform/render/MeshRenderer.h"
#include "support/CoreFixture.h"

namespace brelloq::testing {

// A level record covering 1..499 with the given ring groups.
inline LevelConfig AllLevels(std::vector<StackConfig> groups) {
  LevelConfig config;
  config.minLevel = 1;
  config.maxLevel = 500;
  config.minCenterPillarRotatingTime = config.maxCenterPillarRotatingTime = 30;
  config.listStackConfig = std::move(groups);
  return config;
}

// A group of exactly `rings` rings of one kind.
inline StackConfig Group(int rings, StackType stackType = StackType::STACK_8_PARTS, std::vector<int> deadly = {}) {
  StackConfig group;
  group.minStackNumber = group.maxStackNumber = rings;
  group.stackType = stackType;
  group.listIndexOfDeadlyPart = std::move(deadly);
  return group;
}

// The Ingame scene's gameplay as the game authors it, with a level table of the test's own, in
// a headless world with a fixed step. Build() lays it out; the first frame starts the level.
class GameplayTest : public engine::testing::WorldTest {
 protected:
  // A new world whose frames last `step` seconds (the fixture's default is 0.1).
  void UseStep(float step, std::uint32_t seed = 1) {
    world.reset();
    engine::WorldOptions options = Options();
    options.fixedDeltaTime = step;
    options.seed = seed;
    world = std::make_unique<engine::World>(options);
  }

  void Build(std::vector<LevelConfig> table, int testingLevel = 0) {
    table_ = std::move(table);
    engine::World::CreationScope scope(*world);
    BuildIngameGameplay(*world, {testingLevel, &table_});
  }

  IngameManager& manager() const { return *IngameManager::Instance; }
  PlayerController& ball() const { return *PlayerController::Instance; }
  PoolManager& pool() const { return *PoolManager::Instance; }

  // The placed rings, top first.
  std::vector<StackController*> Rings() const {
    std::vector<StackController*> rings;
    for (StackController* ring : world->FindObjectsOfType<StackController>()) {
      if (ring->transform().parent()) rings.push_back(ring);
    }
    std::sort(rings.begin(), rings.end(),
              [](auto* a, auto* b) { return a->transform().position().y > b->transform().position().y; });
    return rings;
  }

  void Hold() { world->input().Press({540, 960}); }
  void Release() { world->input().Release({540, 960}); }

 private:
  std::vector<LevelConfig> table_;
};

}  // namespace brelloq::testing
