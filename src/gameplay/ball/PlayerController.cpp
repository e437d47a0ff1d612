#include "gameplay/ball/PlayerController.h"

#include <algorithm>

#include "gameplay/effects/EffectManager.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/manager/SceneServices.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "screens/PlayingViewController.h"
#include "services/AdManager.h"
#include "services/ShareManager.h"
#include "services/SoundManager.h"

namespace brelloq {

engine::NewestInstance<PlayerController> PlayerController::Instance;
thread_local engine::Event<PlayerState> PlayerController::PlayerStateChanged;

namespace {

// Splashes and dust sit this far above the ring's top so they do not fight with its surface.
constexpr float kSplashLift = 0.05f;
// The ball lands once its lowest point is this close above the platform's top, or below it.
constexpr float kLandingMargin = 0.1f;

void PlaySound(const SoundClip SoundManager::*clip) {
  if (SoundManager* sounds = Sounds()) sounds->PlayOneSound(sounds->*clip);
}

}  // namespace

// --- lifecycle ---

void PlayerController::Awake() { Instance.Take(*this); }

void PlayerController::OnEnable() {
  IngameManager::GameStateChanged.Add(this, &PlayerController::GameManager_GameStateChanged);
}

void PlayerController::OnDisable() {
  IngameManager::GameStateChanged.Remove(this, &PlayerController::GameManager_GameStateChanged);
}

void PlayerController::OnDestroy() { Instance.Release(*this); }

// Runs before the in-game manager's first frame, which ends by entering play.
void PlayerController::Start() {
  SetPlayerState(brelloq::PlayerState::Player_Prepare);
  isImmortal = false;
  explodeEffect->gameObject().SetActive(false);
  fireEffect->gameObject().SetActive(false);
}

void PlayerController::SetPlayerColor(engine::Color color) { playerMaterial->SetColor(color); }

void PlayerController::SetPlayerState(brelloq::PlayerState state) {
  if (state == playerState) return;
  playerState = state;
  world().trace().Emit("player", [state]() -> engine::Trace::Fields { return {{"value", PlayerStateName(state)}}; });
  PlayerStateChanged.Invoke(state);
}

// --- every frame: move, speed, squash or stretch and the landing test, input, meter ---

void PlayerController::Update() {
  if (hasCompletedLevel || playerState == brelloq::PlayerState::Player_Died) return;
  const float dt = world().time().deltaTime;
  const float g = fallDownVelocity;
  float v = currentJumpVelocity;

  glm::vec3 position = transform().position();
  position.y += v * dt + 0.5f * g * dt * dt;
  transform().SetPosition(position);

  if (isTouchingScreen) {
    // Holding turns a rise, or a slow fall, into a fall at a quarter of |g| at once.
    if (v > 0.25f * g) v = 0.25f * g;
    v += g * dt;
  } else if (v < g) {
    v = g;  // the unheld fall settles at |g|
  } else {
    v += g * dt;
  }
  currentJumpVelocity = v;

  glm::vec3 scale = transform().localScale();
  if (v < 0) {
    scale.x = scale.x > minScale ? scale.x - scalingFactor * dt : minScale;
    transform().SetLocalScale(scale);
    if (closestYAxis == -1) closestYAxis = IngameManager::Instance->GetTopYAxisOfClosestPlatform(closestStackControl);
    const float bottom = SinkAtMostOneRingSpace();
    if (bottom - closestYAxis <= kLandingMargin) Land(dt);
  } else {
    scale.x = scale.x < maxScale ? scale.x + scalingFactor * dt : maxScale;
    transform().SetLocalScale(scale);
  }

  if (playerState == brelloq::PlayerState::Player_Living) ReadInput();
  if (PlayingViewController* view = PlayingView()) {
    view->UpdateImmortalModeTimeView(currentTimeCount, timeCountToEnableImmortalMode);
  }
}

// A fast plunge or a long frame can carry the ball further than one ring space, and only one ring
// breaks per frame: left alone, the ball would fall through the standing rings (and the bottom
// pillar) and end hundreds of units below the ring it smashes, beyond the reach of its slices. So
// the ball sinks into the platform it meets by one ring space at most, which keeps it above the
// next one. At 60 frames a second this acts only in plunges faster than 120 units a second.
// Returns the ball's lowest point.
float PlayerController::SinkAtMostOneRingSpace() {
  const float halfHeight = 0.5f * meshRender->bounds().size().y;
  const float floor = closestYAxis - IngameManager::Instance->stackSpace;
  glm::vec3 position = transform().position();
  if (position.y - halfHeight < floor) {
    position.y = floor + halfHeight;
    transform().SetPosition(position);
  }
  return position.y - halfHeight;
}

// Read after the move, so a press acts from the next frame on.
void PlayerController::ReadInput() {
  const engine::Input& input = world().input();
  if (input.GetPointerDown() || input.GetPointer()) isTouchingScreen = true;
  if (input.GetPointerUp() && isTouchingScreen) isTouchingScreen = false;
}

// --- landings ---

void PlayerController::Land(float dt) {
  if (closestStackControl) return LandOnRing(dt);
  // The bottom pillar: a living ball completes the level, any other only bounces.
  currentJumpVelocity = jumpUpVelocity;
  if (playerState != brelloq::PlayerState::Player_Living) return;
  Player_CompletedLevel();
  IngameManager::Instance->CompletedLevel();
}

void PlayerController::LandOnRing(float dt) {
  targetY = closestYAxis;
  if (isImmortal && isTouchingScreen) {
    ImmortalSmash();
  } else if (isImmortal) {
    Bounce(false, dt);
  } else if (isTouchingScreen) {
    SmashOrDie(dt);
  } else {
    Bounce(true, dt);
  }
}

void PlayerController::ImmortalSmash() {
  PlaySound(&SoundManager::immortalBreakStack);
  const StackPartController* part = closestStackControl->GetClosestStackPartController();
  closestStackControl->ShatterAllParts();
  EffectManager::Instance->CreateFadingStackEffect(part->transform().position());
  closestStackControl = nullptr;
  closestYAxis = -1;
}

void PlayerController::SmashOrDie(float dt) {
  if (closestStackControl->GetClosestStackPartController()->IsDeadlyPart()) {
    lastSavedYPos = closestYAxis;
    Player_Died();
  } else {
    currentTimeCount += dt;
    if (currentTimeCount >= timeCountToEnableImmortalMode) {
      currentTimeCount = timeCountToEnableImmortalMode;
      StartTask(CRCountingImmortalMode());
    }
    PlaySound(&SoundManager::normalBreakStack);
    closestStackControl->ShatterAllParts();
  }
  closestStackControl = nullptr;
  closestYAxis = -1;
}

// The ball comes down on the same ring again: the platform is kept.
void PlayerController::Bounce(bool drainCharge, float dt) {
  PlaySound(&SoundManager::jump);
  if (drainCharge) currentTimeCount = std::clamp(currentTimeCount - dt, 0.0f, timeCountToEnableImmortalMode);
  currentJumpVelocity = jumpUpVelocity;
  const glm::vec3 ball = transform().position();
  const glm::vec3 point(ball.x, closestYAxis + kSplashLift, ball.z);
  EffectManager::Instance->CreateSplashesTextureEffect(point, playerMaterial->color(),
                                                       &closestStackControl->transform());
  EffectManager::Instance->CreateSplashesDustEffect(point);
}

// --- immortal mode ---

engine::Task PlayerController::CRCountingImmortalMode() {
  isImmortal = true;
  fireEffect->gameObject().SetActive(true);
  fireEffect->Play();
  // Summed frame times; the charge stays at 0 throughout.
  float remaining = immortalModeTime;
  while (remaining > 0) {
    co_await engine::NextFrame{};
    remaining -= world().time().deltaTime;
    currentTimeCount = 0;
  }
  isImmortal = false;
  currentTimeCount = 0;
  fireEffect->Stop(engine::StopBehavior::StopEmitting);  // the live flames run out
  co_await engine::WaitSeconds{1.0};
  fireEffect->gameObject().SetActive(false);
}

// --- state steps ---

void PlayerController::GameManager_GameStateChanged(brelloq::IngameState state) {
  if (state == brelloq::IngameState::Ingame_CompletedLevel) {
    Player_CompletedLevel();
  } else if (state == brelloq::IngameState::Ingame_Playing) {
    Player_Living();
  }
}

void PlayerController::Player_Living() {
  SetPlayerState(brelloq::PlayerState::Player_Living);
  if (!IngameManager::Instance->IsRevived()) return;
  // Play resumes after a revive: the ball comes back on top of the ring it died on.
  meshRender->SetEnabled(true);
  explodeEffect->gameObject().SetActive(false);
  fireEffect->gameObject().SetActive(false);
  trailEffect->SetActive(true);
  currentTimeCount = 0;
  glm::vec3 position = transform().position();
  position.y = lastSavedYPos;
  transform().SetPosition(position);
}

void PlayerController::Player_Died() {
  SetPlayerState(brelloq::PlayerState::Player_Died);
  PlaySound(&SoundManager::playerDied);
  if (ShareManager* sharing = Sharing()) sharing->CreateScreenshot();
  isTouchingScreen = false;
  meshRender->SetEnabled(false);
  explodeEffect->gameObject().SetActive(true);
  explodeEffect->Play();
  trailEffect->SetActive(false);
  currentTimeCount = 0;
  StartTask(CRHandleState_Player_Dead());
}

engine::Task PlayerController::CRHandleState_Player_Dead() {
  co_await engine::NextFrame{};
  IngameManager& manager = *IngameManager::Instance;
  AdManager* ads = Ads();
  if (manager.IsRevived() || !ads || !ads->IsRewardedVideoAdReady()) {
    manager.GameOver();
  } else {
    manager.Revive();
  }
}

void PlayerController::Player_CompletedLevel() {
  SetPlayerState(brelloq::PlayerState::Player_CompletedLevel);
  hasCompletedLevel = true;
  meshRender->SetEnabled(true);
}

}  // namespace brelloq
