#include "tools/report/AttemptRunner.h"

#include "content/IngameScene.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "tools/autoplay/Autoplayer.h"

namespace brelloq {

namespace {

bool IsOver(IngameState state) {
  return state == IngameState::Ingame_GameOver || state == IngameState::Ingame_CompletedLevel;
}

// The authored group of the ring `ring` rings under the top of the tower: the generated groups
// share their deadly lists with the level's records, which tells them apart.
int GroupOfRing(const IngameManager& manager, int ring) {
  for (const StackData& group : manager.ListStackData()) {
    if (ring >= group.StackNumber()) {
      ring -= group.StackNumber();
      continue;
    }
    for (const LevelConfig& config : *manager.listLevelConfig) {
      const std::vector<StackConfig>& groups = config.ListStackConfig();
      for (std::size_t i = 0; i < groups.size(); ++i) {
        if (&groups[i].ListIndexOfDeadlyPart() == &group.ListIndexOfDeadlyPart()) return static_cast<int>(i);
      }
    }
  }
  return -1;
}

}  // namespace

AttemptResult PlayAttempt(const AttemptSetup& setup) {
  engine::WorldOptions options;
  options.dataDir = setup.dataDir;
  options.seed = setup.seed;
  options.fixedDeltaTime = setup.fixedDeltaTime;
  options.quietLog = true;
  engine::World world(options);
  const IngameGameplayOptions scene{setup.level, setup.levelTable};
  world.scenes().Register("Ingame", [&scene](engine::World& w) { BuildIngameGameplay(w, scene); });
  world.LoadSceneNow("Ingame");
  if (setup.player) {
    InstallAutoplayer(world, *setup.player, setup.playerSeed);
  } else {
    InstallAutoplayer(world);
  }

  AttemptResult result;
  int brokenBefore = 0;
  bool immortalBefore = false;
  while (true) {
    world.Frame(0);
    ++result.frames;
    const IngameManager& manager = *IngameManager::Instance;
    const PlayerController& ball = *PlayerController::Instance;
    // A ring broken in a frame that began immortal was smashed in immortal mode: the mode only
    // ends after the frame's updates, and only a normal smash starts it.
    const int broken = manager.CurrentBrokenStack();
    if (immortalBefore) {
      result.immortalRings += broken - brokenBefore;
      result.immortalSeconds += world.time().deltaTime;
    }
    brokenBefore = broken;
    immortalBefore = ball.IsImmortal();
    if (!result.died && ball.PlayerState() == PlayerState::Player_Died) {
      result.died = true;
      result.deathRing = broken;  // the deadly ring stands: it is the next one to break
      result.deathGroup = GroupOfRing(manager, broken);
    }
    result.seconds = world.time().time;
    if (IsOver(manager.IngameState())) break;
    if (result.seconds >= setup.maxSeconds) {
      result.timedOut = true;
      break;
    }
  }
  result.completed = IngameManager::Instance->IngameState() == IngameState::Ingame_CompletedLevel;
  return result;
}

}  // namespace brelloq
