#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>

#include "tools/autoplay/ModelRandom.h"
#include "tools/autoplay/PlayerProfile.h"
#include "tools/autoplay/TowerWatch.h"

namespace engine {
class World;
}

namespace brelloq {

class PlayerController;
class StackController;

// A person playing by the rules of a profile. The person watches a few rings under the ball,
// predicts where they will be when the ball lands on them from how fast it believes the pillar
// turns, and moves the finger:
// - a release is aimed to come `leadSeconds` before a landing on a deadly slice, or at once when
//   the ball is about to outrun the rings the person has read (less so the greedier it is);
// - a press comes when the first landing it would cause clears every deadly slice by
//   `safetyDegrees` and leaves time to let go before the next one.
// Nothing happens sooner than a reaction time after the person saw the need for it, and each
// move misses its aim by a little timing noise. A change of the pillar's turning is noticed a
// reaction time late, so the prediction is wrong in between.
class ModelledPlayer {
 public:
  ModelledPlayer(const PlayerProfile& profile, std::uint64_t seed);

  // Once per frame of play with the ball living, after the frame's motion. Returns whether the
  // finger is on the screen for the next frame.
  bool Play(const engine::World& world, const PlayerController& ball, TowerWatch& tower);
  // Forgets what it knew of the last level.
  void StartLevel();

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // The held landings ahead, game times, as the person sees them.
  struct Outlook {
    double firstHeld = kNever;  // the first landing with the screen held
    bool firstHeldSafe = false;
    double danger = kNever;  // the first held landing on or near a deadly slice
    double unread = kNever;  // the first held landing on a ring past those the person reads
  };

  // A move on its way from the eye to the finger.
  struct Pending {
    double readyAt;  // game time: a reaction time after the need was seen
    double miss;     // seconds by which the move misses its aim (timing noise)
  };

  Outlook Look(const engine::World& world, const PlayerController& ball, TowerWatch& tower, double miss);
  bool NearDeadly(TowerWatch& tower, const StackController& ring, glm::vec3 ball, double extraYaw);
  void WatchPillar(double now, double speed);
  // Whether the finger should come up, and the game time that release aims at (-kNever: at once).
  bool WantsRelease(const Outlook& outlook, double now, double dt, double& aim) const;
  bool WantsPress(const Outlook& outlook, double now, double dt) const;
  // Seconds of warning the person wants before a landing to be sure of letting go in time.
  double CoverSeconds(double dt) const;
  Pending NewPending(double now);

  PlayerProfile profile_;
  ModelRandom random_;
  bool held_ = false;
  std::optional<Pending> pending_;
  double believedSpeed_ = 0;        // degrees per second of yaw, as the person believes the pillar turns
  double seenSpeed_ = 0;            // the pillar's latest speed, which the belief catches up with
  double speedNoticedAt_ = 0;       // game time at which it does
  double immortalUntil_ = -1;       // game time; < 0: the ball is not immortal
  SliceCentreList centres_;         // scratch: a ring's slice centres in world axes
};

}  // namespace brelloq
