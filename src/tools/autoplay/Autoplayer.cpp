#include "tools/autoplay/Autoplayer.h"

#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"

namespace brelloq {

namespace {

// Seconds from one tap to the next: longer than a screen takes to react and change scene (0.3 s),
// so one tap never starts two scene changes; a tap that comes before the view shows is retried.
constexpr double kSecondsBetweenTaps = 0.8;

}  // namespace

void Autoplayer::BeforeRender(engine::World& world, float) {
  const IngameManager* manager = IngameManager::Instance;
  const bool ingame = manager && PlayerController::Instance;
  if (!ingame) {
    // The home screen taps on to play; the loading screen needs nothing.
    if (world.scenes().activeSceneName() == "Home") return TapToContinue(world);
    return SetHeld(world, false);
  }
  switch (manager->IngameState()) {
    case IngameState::Ingame_Playing: return PlayLevel(world);
    case IngameState::Ingame_GameOver:
    case IngameState::Ingame_CompletedLevel:
      return TapToContinue(world);                                  // the end-of-level view starts the next attempt
    case IngameState::Ingame_Revive: return SetHeld(world, false);  // lets the revive offer run out
  }
}

void Autoplayer::UsePlayer(const PlayerProfile& profile, std::uint64_t seed) {
  kind_ = profile.kind;
  person_.reset();
  if (kind_ == PlayerProfile::Kind::Modelled) person_.emplace(profile, seed);
}

void Autoplayer::PlayLevel(engine::World& world) {
  const PlayerController& ball = *PlayerController::Instance;
  if (tower_.Refresh(world, *IngameManager::Instance) && person_) person_->StartLevel();
  if (ball.PlayerState() != PlayerState::Player_Living) return SetHeld(world, false);
  SetHeld(world, WantsHeld(world, ball));
}

bool Autoplayer::WantsHeld(engine::World& world, const PlayerController& ball) {
  switch (kind_) {
    case PlayerProfile::Kind::Perfect: return !forecast_.HoldingWouldKill(world, ball, tower_);
    case PlayerProfile::Kind::Modelled: return person_->Play(world, ball, tower_);
    case PlayerProfile::Kind::Holder: return true;
  }
  return false;
}

// A tap is one frame down, then up until the next one.
void Autoplayer::TapToContinue(engine::World& world) {
  if (held_) return SetHeld(world, false);
  const double now = world.time().time;
  if (now < nextTap_) return;
  nextTap_ = now + kSecondsBetweenTaps;
  SetHeld(world, true);
}

void Autoplayer::SetHeld(engine::World& world, bool held) {
  if (held == held_) return;
  held_ = held;
  const glm::vec2 centre(0.5f * static_cast<float>(world.screen().width),
                         0.5f * static_cast<float>(world.screen().height));
  if (held) {
    world.input().Press(centre);
  } else {
    world.input().Release(centre);
  }
}

void InstallAutoplayer(engine::World& world) { world.System<Autoplayer>(); }

void InstallAutoplayer(engine::World& world, const PlayerProfile& profile, std::uint64_t seed) {
  world.System<Autoplayer>().UsePlayer(profile, seed);
}

}  // namespace brelloq
