/*
 * Keeps the table of named players and finds a profile by its name. The profiles sit in
 * function-local statics built on first use, so the pointers handed out stay good for the rest of
 * the run.
 */
#include "tools/autoplay/PlayerProfile.h"

namespace brelloq {

namespace {

// The values fill the struct by position, so their order must follow its fields; two neighbouring
// doubles swapped by mistake would still compile.
PlayerProfile Modelled(std::string name, double reactionMedian, double reactionSpread, double timingNoise,
                       int readAhead, double safetyDegrees, double leadSeconds, double greed, double prudence) {
  return {std::move(name), PlayerProfile::Kind::Modelled,
          reactionMedian,  reactionSpread,
          timingNoise,     readAhead,
          safetyDegrees,   leadSeconds,
          greed,           prudence};
}

PlayerProfile Special(std::string name, PlayerProfile::Kind kind) {
  PlayerProfile profile;
  profile.name = std::move(name);
  profile.kind = kind;
  return profile;
}

}  // namespace

const std::vector<PlayerProfile>& ModelledPlayers() {
  //                  reaction     noise read safety lead  greed prudence
  static const std::vector<PlayerProfile> players = {
      Modelled("expert", 0.21, 0.15, 0.015, 8, 5, 0.04, 0.0, 1.0),
      Modelled("average", 0.26, 0.20, 0.030, 4, 8, 0.06, 0.2, 0.5),
      Modelled("novice", 0.32, 0.25, 0.050, 2, 8, 0.04, 0.5, 0.0),
      Special("holder", PlayerProfile::Kind::Holder),
  };
  return players;
}

// Compares names exactly, case included. The perfect player is tried first because the list does
// not hold it.
const PlayerProfile* FindPlayerProfile(std::string_view name) {
  static const PlayerProfile perfect = Special("perfect", PlayerProfile::Kind::Perfect);
  if (name == perfect.name) return &perfect;
  for (const PlayerProfile& profile : ModelledPlayers()) {
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

std::string PlayerProfileNames() {
  std::string names;
  for (const PlayerProfile& profile : ModelledPlayers()) names += profile.name + ", ";
  return names + "perfect";
}

}  // namespace brelloq
