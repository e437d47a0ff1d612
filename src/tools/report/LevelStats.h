#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/report/AttemptRunner.h"

namespace brelloq {

// The report's figures for one level, from its attempts.
struct LevelStats {
  int level = 0;
  int attempts = 0;
  int completions = 0;
  int deaths = 0;
  int timeouts = 0;
  double totalTimeToComplete = 0;  // game seconds, over the completed attempts
  double longestTimeToComplete = 0;
  int immortalRings = 0;

  void Add(const AttemptResult& attempt);
  nlohmann::ordered_json ToJson() const;
};

// The whole report: every level, then the summary.
nlohmann::ordered_json ReportJson(const std::vector<LevelStats>& levels, std::uint32_t seed, float fixedDeltaTime);

}  // namespace brelloq
