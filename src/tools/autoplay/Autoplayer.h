#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/FrameSystem.h"
#include "tools/autoplay/LandingForecast.h"
#include "tools/autoplay/ModelledPlayer.h"
#include "tools/autoplay/PlayerProfile.h"
#include "tools/autoplay/TowerWatch.h"

namespace engine {
class World;
}

namespace brelloq {

// Plays the game through the primary pointer only (pressed and released at the screen's
// centre), as the chosen player would, and taps on through the home screen and the end-of-level
// view. The perfect player holds while the slice the ball will land on is safe and lets go
// otherwise, seeing every frame; a modelled player is a person (ModelledPlayer); the holder
// presses once and never lets go. It reads the scene to decide and never changes the game's state.
class Autoplayer : public engine::FrameSystem {
 public:
  // The player to be from now on; the perfect one until told otherwise. `seed` feeds the
  // person's own random numbers.
  void UsePlayer(const PlayerProfile& profile, std::uint64_t seed);

  // After the frame's motion: decides the pointer for the next frame.
  void BeforeRender(engine::World& world, float dt) override;

 private:
  void PlayLevel(engine::World& world);
  bool WantsHeld(engine::World& world, const PlayerController& ball);
  void TapToContinue(engine::World& world);
  void SetHeld(engine::World& world, bool held);

  PlayerProfile::Kind kind_ = PlayerProfile::Kind::Perfect;
  std::optional<ModelledPlayer> person_;
  TowerWatch tower_;
  LandingForecast forecast_;
  bool held_ = false;
  double nextTap_ = 0;  // game time of the next tap on a screen that waits for one
};

// Makes the world play itself from the next frame on, across scene changes: the perfect player,
// or the given one.
void InstallAutoplayer(engine::World& world);
void InstallAutoplayer(engine::World& world, const PlayerProfile& profile, std::uint64_t seed);

}  // namespace brelloq
