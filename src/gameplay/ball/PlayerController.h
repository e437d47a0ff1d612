#pragma once

#include <memory>

#include "gameplay/ball/PlayerState.h"
#include "gameplay/manager/IngameState.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace brelloq {

class StackController;

// The ball. It only moves up and down, integrated by hand every frame: it bounces off the ring
// below it, and while the screen is held it is driven down and smashes every ring it lands on,
// dying on a deadly slice unless immortal. Landing on the bottom pillar completes the level.
class PlayerController : public engine::Component {
 public:
  // One per world, the event one per thread (the balance report runs a world on each core).
  static engine::NewestInstance<PlayerController> Instance;
  static thread_local engine::Event<brelloq::PlayerState> PlayerStateChanged;

  // --- authored ---
  float jumpUpVelocity = 15;  // units per second upwards, given by every bounce
  // Negative: its magnitude is the downward acceleration (units/s^2) and the unheld fall speed.
  float fallDownVelocity = -40;
  float minScale = 0.85f;                      // local x scale reached while falling
  float maxScale = 1.25f;                      // local x scale reached while rising
  float scalingFactor = 2;                     // scale units per second
  float timeCountToEnableImmortalMode = 0.3f;  // seconds of charge that start immortal mode
  float immortalModeTime = 3;                  // seconds immortal mode lasts
  engine::MeshRenderer* meshRender = nullptr;
  std::shared_ptr<engine::Material> playerMaterial;  // the level's ball colour; tints the splashes
  engine::GameObject* trailEffect = nullptr;
  engine::ParticleSystem* explodeEffect = nullptr;  // the death burst
  engine::ParticleSystem* fireEffect = nullptr;     // the immortal-mode flame

  // --- read by others ---
  brelloq::PlayerState PlayerState() const { return playerState; }
  float TargetY() const { return targetY; }  // top of the ring last landed on
  float ImmortalModeTime() const { return immortalModeTime; }
  bool HasCompletedLevel() const { return hasCompletedLevel; }
  bool IsImmortal() const { return isImmortal; }
  bool IsTouchingScreen() const { return isTouchingScreen; }
  float CurrentJumpVelocity() const { return currentJumpVelocity; }  // units per second, up
  float CurrentTimeCount() const { return currentTimeCount; }        // the immortal-mode charge, seconds

  void SetPlayerColor(engine::Color color);
  void GameManager_GameStateChanged(brelloq::IngameState state);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetPlayerState(brelloq::PlayerState state);
  float SinkAtMostOneRingSpace();
  void Land(float dt);
  void LandOnRing(float dt);
  void ImmortalSmash();
  void SmashOrDie(float dt);
  void Bounce(bool drainCharge, float dt);
  void ReadInput();

  void Player_Living();
  void Player_Died();
  void Player_CompletedLevel();
  engine::Task CRCountingImmortalMode();
  engine::Task CRHandleState_Player_Dead();

  brelloq::PlayerState playerState = brelloq::PlayerState::Player_Prepare;
  float targetY = 0;
  StackController* closestStackControl = nullptr;  // null: the platform below is the bottom pillar
  float closestYAxis = -1;                         // -1: look the platform up on the next falling frame
  float lastSavedYPos = 0;                         // where a revive puts the ball back: the top of the ring it died on
  float currentJumpVelocity = 0;
  float currentTimeCount = 0;
  bool isTouchingScreen = false;
  bool isImmortal = false;
  bool hasCompletedLevel = false;
};

}  // namespace brelloq
