#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brelloq {

// A modelled person at the screen. Every field is a property of the person, not of a level; the
// numbers and where they come from are in src/tools/README.md.
struct PlayerProfile {
  enum class Kind {
    Perfect,   // sees every frame and never misjudges: the forecast of LandingForecast
    Modelled,  // a person: late, noisy, short-sighted, more or less greedy
    Holder,    // presses once and never lets go
  };

  std::string name;
  Kind kind = Kind::Modelled;
  // Seconds from seeing to acting, log-normal: median and the spread of its logarithm.
  double reactionMedian = 0.25;
  double reactionSpread = 0.2;
  double timingNoise = 0.03;  // seconds, standard deviation of a press or release around its aim
  int readAhead = 3;          // rings, counted from the one under the ball, that the person watches
  double safetyDegrees = 8;   // clearance wanted between the ball and a deadly slice at a landing
  double leadSeconds = 0.08;  // spare time kept before a deadly landing, on top of the reaction
  // 0..1: how much of the reaction time the person gambles on rings not yet read; 0 lets go as
  // soon as the rings it can see would be passed within its reaction time.
  double greed = 0.4;
  // 0..1: how far the person allows for the pillar turning back at any moment, for the landings
  // too close to undo: 1 wants them clear of deadly slices either way the pillar may turn.
  double prudence = 0.5;
};

// The modelled players of the balance report, in the report's order: expert, average, novice,
// holder. The perfect player is not among them.
const std::vector<PlayerProfile>& ModelledPlayers();

// Any profile by name, the perfect player ("perfect") included; null when there is none.
const PlayerProfile* FindPlayerProfile(std::string_view name);

// "expert, average, novice, holder, perfect": for messages.
std::string PlayerProfileNames();

}  // namespace brelloq
