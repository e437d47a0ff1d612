#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/AttemptRunner.h"

namespace brelloq {

// The report's figures for one player at one level, from its attempts.
struct LevelStats {
  int level = 0;
  int attempts = 0;
  int completions = 0;
  int deaths = 0;
  int timeouts = 0;
  std::vector<double> timesToComplete;  // game seconds of each completed attempt, in attempt order
  double playSeconds = 0;               // game seconds over every attempt
  double immortalSeconds = 0;
  int immortalRings = 0;
  std::map<int, int> deathsByRing;   // ring counted from the top -> deaths
  std::map<int, int> deathsByGroup;  // place in the level's listStackConfig -> deaths

  void Add(const AttemptResult& attempt);
  double CompletionRate() const { return attempts > 0 ? static_cast<double>(completions) / attempts : 0; }
  std::optional<double> MedianTimeToComplete() const;
  nlohmann::ordered_json ToJson() const;
};

// One player's levels, in level order.
struct PlayerStats {
  std::string player;
  std::vector<LevelStats> levels;
};

// The 95% Wilson score interval of a completion rate: sound at 0 and at every attempt completed.
std::pair<double, double> CompletionInterval(int completions, int attempts);

// A level whose completion rate stands out from its neighbours'.
struct CurveBreak {
  int level;
  double rate;        // 0..1
  double neighbours;  // the median rate of the levels around it
};

// The `count` levels of `stats` that most break its curve, the largest gap first.
std::vector<CurveBreak> CurveBreakers(const PlayerStats& stats, std::size_t count);

// The whole report: every player's levels and summary, the curve's breaks, the run's settings.
nlohmann::ordered_json ReportJson(const std::vector<PlayerStats>& players, const nlohmann::ordered_json& settings);

// The player whose curve the summary's breaks are taken from: "average" when it played.
const PlayerStats* CurvePlayer(const std::vector<PlayerStats>& players);

}  // namespace brelloq
