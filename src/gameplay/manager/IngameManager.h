#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "gameplay/level/LevelConfig.h"
#include "gameplay/level/LevelRange.h"
#include "gameplay/level/StackData.h"
#include "gameplay/manager/IngameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Task.h"

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace brelloq {

class CenterPillarController;
class StackController;

// The keeper of one attempt at a level: on its first frame it builds the level (colours, ring
// groups, pillar, tower) and enters play; afterwards it holds the game state, the level number
// and the revive flag, and answers the ball's platform search.
class IngameManager : public engine::Component {
 public:
  // One per world (the balance report runs a world on each core).
  static engine::NewestInstance<IngameManager> Instance;
  // Raised only when the state changes, after it is stored. One per thread, as each runs one world.
  static thread_local engine::Event<brelloq::IngameState> GameStateChanged;

  // --- authored ---
  int testingLevel = 0;            // not 0: play this level every time and store nothing on completion
  float reviveWaitTime = 5;        // seconds the revive offer waits
  float stackXPosition = 0;        // world x of every ring
  float stackZPosition = 4;        // world z of every ring
  float firstStackYPosition = -1;  // world y of the top ring
  float stackSpace = 2;            // world units from one ring to the next
  // Searched in order; the first record whose range holds the level wins. Generated stack data
  // refers into it, so it must not change once the level has started. Read only, and shared by
  // the worlds that play the same table (the balance report's attempts, on their threads).
  std::shared_ptr<const std::vector<LevelConfig>> listLevelConfig = std::make_shared<const std::vector<LevelConfig>>();
  CenterPillarController* centerPillarControl = nullptr;       // parent of every placed ring
  engine::Transform* bottomPillarTrans = nullptr;              // landing on it completes the level
  engine::Transform* sunTrans = nullptr;                       // mirrored in x at random at each start
  std::shared_ptr<engine::Material> backgroundMaterial;        // "_TopColor" / "_BottomColor" gradient
  std::shared_ptr<engine::Material> deadlyStackPartMaterial;   // every deadly slice of the level
  std::vector<engine::ParticleSystem*> completedLevelEffects;  // hidden until the level is completed

  // --- read by others ---
  int CurrentLevel() const { return currentLevel; }
  bool IsRevived() const { return isRevived; }
  brelloq::IngameState IngameState() const { return gameState; }
  float ReviveWaitTime() const { return reviveWaitTime; }
  engine::Transform* BottomPillarTrans() const { return bottomPillarTrans; }
  const std::vector<StackData>& ListStackData() const { return listStackData; }
  int TotalStack() const { return totalStack; }
  int CurrentBrokenStack() const { return currentBrokenStack; }

  // --- state operations; each may be called in any state ---
  void PlayingGame();
  void Revive();
  void GameOver();
  void CompletedLevel();
  void SetContinueGame();

  // The top of the highest standing active ring, with that ring; with no such ring, the bottom
  // pillar's world y and a null ring.
  float GetTopYAxisOfClosestPlatform(StackController*& ring);
  // Counts one more broken ring and moves the level progress.
  void UpdateCurrentBrokenStack();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int ReadSavedLevel();
  void ApplyLevelConfig(const LevelConfig& config);
  void CreateStackDatas(const std::vector<StackConfig>& listStackConfig);
  void BuildTower();
  void TraceLevel() const;
  void SetGameState(brelloq::IngameState state);

  engine::Task CRPlayBGMusic(float delay);
  engine::Task CRPauseBGMusic(float delay);
  engine::Task CRResumeBGMusic(float delay);
  engine::Task CRStopBGMusic(float delay);

  int currentLevel = 0;
  bool isRevived = false;
  brelloq::IngameState gameState = brelloq::IngameState::Ingame_GameOver;
  std::vector<StackData> listStackData;
  glm::vec3 nextStackPosition{0.0f};
  int totalStack = 0;
  int currentBrokenStack = 0;
};

}  // namespace brelloq
