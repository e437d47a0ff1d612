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
  InstallAutoplayer(world);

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
    if (immortalBefore) result.immortalRings += broken - brokenBefore;
    brokenBefore = broken;
    immortalBefore = ball.IsImmortal();
    result.died = result.died || ball.PlayerState() == PlayerState::Player_Died;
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
