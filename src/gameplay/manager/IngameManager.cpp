/*
 * Runs one play of a level, from building the tower to game over or completion. Start picks the
 * level, draws its ring groups in random order, sizes the pillar for them, stacks the rings and
 * only then announces play. The groups must be drawn before the pillar is measured, and the pillar
 * scaled before rings are attached to it. Later state changes pass through SetGameState, which
 * tells the listeners, and then schedule their music. The count of broken rings, set against the
 * total drawn at the start, feeds the progress display.
 */
#include "gameplay/manager/IngameManager.h"

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "gameplay/ball/PlayerController.h"
#include "gameplay/level/CenterPillarData.h"
#include "gameplay/level/PreferencesKey.h"
#include "gameplay/manager/SceneServices.h"
#include "gameplay/tower/CenterPillarController.h"
#include "gameplay/tower/PoolManager.h"
#include "gameplay/tower/StackController.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "screens/PlayingViewController.h"
#include "screens/ViewManager.h"
#include "services/SoundManager.h"

namespace brelloq {

engine::NewestInstance<IngameManager> IngameManager::Instance;
// One event per thread: a listener hears only the changes raised on the thread where it
// subscribed.
thread_local engine::Event<IngameState> IngameManager::GameStateChanged;

namespace {

// World units: the constant term of the pillar's height and of the bottom pillar's height.
constexpr float kPillarMargin = 5.5f;

}  // namespace

void IngameManager::Awake() { Instance.Take(*this); }

void IngameManager::OnDestroy() { Instance.Release(*this); }

// --- the level start ---

void IngameManager::Start() {
  world().time().targetFrameRate = 60;
  if (ViewManager* views = Views()) views->OnLoadingSceneDone(world().scenes().activeSceneName());
  nextStackPosition = glm::vec3(stackXPosition, firstStackYPosition, stackZPosition);
  isRevived = false;
  for (engine::ParticleSystem* effect : completedLevelEffects) effect->gameObject().SetActive(false);

  // Puts the sun on its authored side or mirrors it across x, with about equal chance.
  const float sign = world().random().Value() <= 0.5f ? -1.0f : 1.0f;
  const glm::vec3 sun = sunTrans->localPosition();
  sunTrans->SetLocalPosition(glm::vec3(sign * sun.x, sun.y, sun.z));

  // Read even when testingLevel takes over, so a missing or out-of-range stored level is still
  // replaced.
  const int savedLevel = ReadSavedLevel();
  currentLevel = testingLevel != 0 ? testingLevel : savedLevel;
  for (const LevelConfig& config : *listLevelConfig) {
    world().log().Line(std::to_string(world().prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK)));
    // The upper limit is excluded: level 10 belongs to a range 10 to 20, not to 0 to 10. The first
    // range that fits wins; if none fits, no groups are drawn and no rings are built.
    if (currentLevel < config.minLevel || currentLevel >= config.maxLevel) continue;
    ApplyLevelConfig(config);
    break;
  }
  BuildTower();
  TraceLevel();
  // Comes last because it notifies listeners, which may then count on a finished tower.
  PlayingGame();
}

// The stored level, or 1 on a first start. A stored value outside the levels (a damaged or
// edited save) would build an empty tower and store nonsense on completion: it is reset to 1.
int IngameManager::ReadSavedLevel() {
  engine::PlayerPrefs& prefs = world().prefs();
  const char* key = PreferencesKey::SAVED_LEVEL_PPK;
  // A missing key is an ordinary first start, so it is filled in without the log line that an
  // out-of-range value gets.
  if (!prefs.HasKey(key)) {
    prefs.SetInt(key, kFirstLevel);
    return kFirstLevel;
  }
  const int saved = prefs.GetInt(key);
  if (saved >= kFirstLevel && saved <= kLastLevel) return saved;
  world().log().Line("saved level " + std::to_string(saved) + " is outside " + std::to_string(kFirstLevel) + ".." +
                     std::to_string(kLastLevel) + "; playing level " + std::to_string(kFirstLevel));
  prefs.SetInt(key, kFirstLevel);
  return kFirstLevel;
}

void IngameManager::ApplyLevelConfig(const LevelConfig& config) {
  deadlyStackPartMaterial->SetColor(config.deadlyPartColor);
  backgroundMaterial->SetColor("_TopColor", config.backgroundTopColor);
  backgroundMaterial->SetColor("_BottomColor", config.backgroundBottomColor);
  PlayerController::Instance->SetPlayerColor(config.playerColor);

  // Fills listStackData, which the height sum below and BuildTower both read.
  CreateStackDatas(config.listStackConfig);

  // The reference ring is only measured; it stays free and is the first one handed out below.
  const float m = PoolManager::Instance->GetStackController(StackType::STACK_6_PARTS)->GetYSize();
  const float s = stackSpace;
  engine::Transform& pillar = centerPillarControl->transform();
  float height = 0;
  for (const StackData& data : listStackData) {
    const auto n = static_cast<float>(data.StackNumber());
    // A group of n rings has n ring heights and n - 1 gaps. With a spacing of 1 and a ring height
    // of 0.5, 3 rings take 0.5 * 2 + 0.5 * 3 = 2.5.
    height += (s - m) * (n - 1) + m * n;
  }
  const auto groups = static_cast<float>(listStackData.size());
  // Adds the gaps between groups: groups of 3 and 2 rings at those sizes take 2.5 + 1.5 + 0.5 =
  // 4.5. A group of 0 rings contributed minus one gap, which cancels the extra gap counted for it
  // here.
  height = height + (s - m) * (groups - 1) + pillar.position().y + kPillarMargin;
  pillar.SetLocalScale(glm::vec3(1, height, 1));
  const glm::vec3 bottom = bottomPillarTrans->position();
  bottomPillarTrans->SetLocalPosition(glm::vec3(bottom.x, kPillarMargin - height, bottom.z));

  CenterPillarData pillarData;
  pillarData.SetMinRotatingSpeed(config.minCenterPillarRotatingSpeed);
  pillarData.SetMaxRotatingSpeed(config.maxCenterPillarRotatingSpeed);
  pillarData.SetMinRotatingTime(config.minCenterPillarRotatingTime);
  pillarData.SetMaxRotatingTime(config.maxCenterPillarRotatingTime);
  centerPillarControl->OnSetup(pillarData);
}

void IngameManager::CreateStackDatas(const std::vector<StackConfig>& listStackConfig) {
  // Rejection sampling: every order of the groups is equally likely, none dropped or repeated.
  const int n = static_cast<int>(listStackConfig.size());
  std::vector<int> order;
  // For three groups, the draws 2, 2, 0, 1 give the order 2, 0, 1. An empty list ends the loop
  // before anything is drawn.
  while (static_cast<int>(order.size()) < n) {
    const int r = world().random().Range(0, n);
    if (std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
  }
  for (const int k : order) {
    const StackConfig& config = listStackConfig[static_cast<std::size_t>(k)];
    StackData data;
    // Limits of 10 and 15 give 10 to 14 rings; equal limits give exactly that number.
    data.SetStackNumber(world().random().Range(config.minStackNumber, config.maxStackNumber));
    data.SetStackType(config.stackType);
    data.SetStackColor(config.stackColor);
    // Points into the authored configuration, not into this loop's local record, so the pointer
    // survives the copy into listStackData.
    data.SetListIndexOfDeadlyPart(config.listIndexOfDeadlyPart);
    data.SetStackAngle(config.firstStackAngle);
    data.SetRotationChangeAmount(static_cast<float>(config.rotationChangeAmount));
    listStackData.push_back(data);
    // Summed here so that progress is measured against the rings really drawn, not the authored
    // limits.
    totalStack += data.StackNumber();
  }
}

void IngameManager::BuildTower() {
  const engine::Shader& shader = *engine::Shader::Find("Self-Illumin/Diffuse");
  for (const StackData& data : listStackData) {
    // One material for the normal slices of the whole group.
    const auto groupMaterial = engine::Material::Create(shader);
    groupMaterial->SetColor(data.StackColor());
    for (int i = 0; i < data.StackNumber(); ++i) {
      StackController& ring = *PoolManager::Instance->GetStackController(data.StackType());
      // The position is carried on from the previous ring, across groups too, so one group follows
      // the next at the usual spacing.
      ring.transform().SetPosition(nextStackPosition);
      ring.gameObject().SetActive(true);
      // The pillar is already stretched to its height; keeping the world placement stops that
      // scale from moving or stretching the ring.
      ring.transform().SetParent(&centerPillarControl->transform(), engine::Placement::KeepWorld);
      // Yaw grows from ring to ring within the group: a first angle of 10 and a change of 2 give
      // the third ring 14 degrees.
      ring.InitValues(data.StackAngle() + data.RotationChangeAmount() * static_cast<float>(i),
                      data.ListIndexOfDeadlyPart(), groupMaterial, deadlyStackPartMaterial);
      nextStackPosition = ring.transform().position() + glm::vec3(0, -stackSpace, 0);
    }
  }
}

void IngameManager::TraceLevel() const {
  // Leaves before the group list is built, so an ordinary run does not pay for it.
  if (!world().trace().IsOpen()) return;
  engine::Trace::Fields groups = engine::Trace::Fields::array();
  for (const StackData& data : listStackData) {
    groups.push_back({{"stackType", StackTypeName(data.StackType())},
                      {"stackNumber", data.StackNumber()},
                      {"stackAngle", data.StackAngle()},
                      {"rotationChangeAmount", data.RotationChangeAmount()},
                      {"deadly", data.ListIndexOfDeadlyPart()}});
  }
  world().trace().Emit("level", {{"level", currentLevel},
                                 {"rings", totalStack},
                                 {"pillarScaleY", centerPillarControl->transform().localScale().y},
                                 {"bottomPillarY", bottomPillarTrans->position().y},
                                 {"groups", groups}});
}

// --- game states ---

void IngameManager::SetGameState(brelloq::IngameState state) {
  // Repeating the current state raises no event. The new state is stored before the event, so a
  // listener that reads it back sees the new value.
  if (state == gameState) return;
  gameState = state;
  world().trace().Emit("state", [state]() -> engine::Trace::Fields { return {{"value", IngameStateName(state)}}; });
  GameStateChanged.Invoke(state);
}

void IngameManager::PlayingGame() {
  SetGameState(brelloq::IngameState::Ingame_Playing);
  // After a revive the paused music goes on; otherwise it starts from the background track.
  StartTask(isRevived ? CRResumeBGMusic(0.5f) : CRPlayBGMusic(0.5f));
}

void IngameManager::Revive() {
  SetGameState(brelloq::IngameState::Ingame_Revive);
  StartTask(CRPauseBGMusic(0.5f));
}

void IngameManager::GameOver() {
  SetGameState(brelloq::IngameState::Ingame_GameOver);
  StartTask(CRStopBGMusic(0));
}

void IngameManager::CompletedLevel() {
  SetGameState(brelloq::IngameState::Ingame_CompletedLevel);
  StartTask(CRStopBGMusic(0));
  if (SoundManager* sounds = Sounds()) sounds->PlayOneSound(sounds->passedLevel);
  for (engine::ParticleSystem* effect : completedLevelEffects) {
    effect->gameObject().SetActive(true);
    effect->Play();
  }
  // A test level still plays its celebration but leaves the stored progress alone.
  if (testingLevel != 0) return;
  // Finishing level 42 stores 43; finishing 499 gives 500, past the end, so 1 is stored.
  int next = currentLevel + 1;
  if (next > kLastLevel) {
    currentLevel = 0;
    next = kFirstLevel;
  }
  world().prefs().SetInt(PreferencesKey::SAVED_LEVEL_PPK, next);
}

void IngameManager::SetContinueGame() {
  // Must be set before PlayingGame, which reads it to choose between resuming and starting the
  // music. It stays set until the next Start.
  isRevived = true;
  PlayingGame();
}

// --- music, a moment after each state change ---

engine::Task IngameManager::CRPlayBGMusic(float delay) {
  co_await engine::WaitSeconds{delay};
  if (SoundManager* sounds = Sounds()) sounds->PlayMusic(sounds->background, 0.5f);
}

engine::Task IngameManager::CRPauseBGMusic(float delay) {
  co_await engine::WaitSeconds{delay};
  // The sound manager is fetched after the wait, so no pointer to it is held across the delay.
  // With no manager or no background clip nothing is paused.
  if (SoundManager* sounds = Sounds(); sounds && sounds->background.AudioClip()) sounds->PauseMusic();
}

engine::Task IngameManager::CRResumeBGMusic(float delay) {
  co_await engine::WaitSeconds{delay};
  if (SoundManager* sounds = Sounds(); sounds && sounds->background.AudioClip()) sounds->ResumeMusic();
}

engine::Task IngameManager::CRStopBGMusic(float delay) {
  co_await engine::WaitSeconds{delay};
  if (SoundManager* sounds = Sounds(); sounds && sounds->background.AudioClip()) sounds->StopMusic(0.5f);
}

// --- questions of the play ---

float IngameManager::GetTopYAxisOfClosestPlatform(StackController*& ring) {
  // Finds the highest standing ring; the ball's own position plays no part. Heights are compared
  // by the rings' origins, and the top surface is asked only of the winner.
  StackController* best = nullptr;
  float bestY = 0;
  // Standing rings share the pillar as parent: its matrix is worked out once per search, with
  // the same arithmetic Transform::position() uses.
  const engine::Transform* parent = nullptr;
  glm::mat4 parentMatrix(1.0f);
  world().ForEachObjectOfType<StackController>([&](StackController* candidate) {
    // A shattered ring may still be flying about, so it must not count as a platform.
    if (candidate->IsShattered()) return;
    const engine::Transform& placement = candidate->transform();
    // The matrix is rebuilt only when the parent differs from the last one used; a ring without a
    // parent already has its world height in its local position.
    if (placement.parent() && placement.parent() != parent) {
      parent = placement.parent();
      parentMatrix = parent->localToWorldMatrix();
    }
    const float y = placement.parent() ? (parentMatrix * glm::vec4(placement.localPosition(), 1.0f)).y
                                       : placement.localPosition().y;
    // The strict comparison keeps the first ring visited when two are level.
    if (!best || y > bestY) {
      best = candidate;
      bestY = y;
    }
  });
  // Null tells the caller that no ring stands and that the returned height is the bottom pillar's.
  ring = best;
  return best ? best->GetTopYAxis() : bottomPillarTrans->position().y;
}

void IngameManager::UpdateCurrentBrokenStack() {
  // Counted even without a playing view, so a view that appears later gets the right total.
  ++currentBrokenStack;
  if (PlayingViewController* view = PlayingView()) {
    // Both counts are converted first, since integer division would give 0 until the last ring: 5
    // of 20 gives 0.25.
    view->UpdateLevelProgress(static_cast<float>(currentBrokenStack) / static_cast<float>(totalStack));
  }
}

}  // namespace brelloq
