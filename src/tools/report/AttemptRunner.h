#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/level/LevelConfig.h"
#include "tools/autoplay/PlayerProfile.h"

namespace brelloq {

// How one autoplayed attempt at a level ended.
struct AttemptResult {
  bool completed = false;
  bool died = false;
  bool timedOut = false;       // neither within the time limit
  double seconds = 0;          // game time from the level start to the end of the attempt
  double immortalSeconds = 0;  // game time of it in immortal mode
  int immortalRings = 0;       // rings smashed in immortal mode
  int deathRing = -1;          // the ring died on, counted from the top from 0; -1: no death
  int deathGroup = -1;         // its ring group's place in the level's listStackConfig; -1: no death
  std::int64_t frames = 0;
};

struct AttemptSetup {
  const std::vector<LevelConfig>* levelTable = nullptr;
  int level = 1;  // played in testing mode: nothing is stored
  std::uint32_t seed = 0;
  const PlayerProfile* player = nullptr;  // null: the perfect player
  std::uint64_t playerSeed = 0;           // the modelled person's own random numbers
  float fixedDeltaTime = 1.0f / 60;
  double maxSeconds = 600;
  std::string dataDir;  // the world's data folder; the level start writes the saved level there
};

// Builds the Ingame scene's gameplay in a world of its own on the calling thread and lets the
// autoplayer play it until the level is completed or failed. Without the advertising service a
// death always ends the attempt.
AttemptResult PlayAttempt(const AttemptSetup& setup);

}  // namespace brelloq
