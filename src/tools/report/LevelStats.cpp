#include "tools/report/LevelStats.h"

#include <algorithm>
#include <cmath>

namespace brelloq {

namespace {

// Milliseconds are plenty for a balance figure, and keep the file short.
double Round(double seconds) { return std::round(seconds * 1000) / 1000; }

nlohmann::ordered_json MeanOrNull(double total, int count) {
  return count > 0 ? nlohmann::ordered_json(Round(total / count)) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void LevelStats::Add(const AttemptResult& attempt) {
  ++attempts;
  deaths += attempt.died ? 1 : 0;
  timeouts += attempt.timedOut ? 1 : 0;
  immortalRings += attempt.immortalRings;
  if (!attempt.completed) return;
  ++completions;
  totalTimeToComplete += attempt.seconds;
  longestTimeToComplete = std::max(longestTimeToComplete, attempt.seconds);
}

nlohmann::ordered_json LevelStats::ToJson() const {
  return {{"level", level},
          {"attempts", attempts},
          {"completions", completions},
          {"deaths", deaths},
          {"timeouts", timeouts},
          {"meanTimeToComplete", MeanOrNull(totalTimeToComplete, completions)},
          {"longestTimeToComplete", completions > 0 ? nlohmann::ordered_json(Round(longestTimeToComplete)) : nullptr},
          {"immortalRings", immortalRings}};
}

nlohmann::ordered_json ReportJson(const std::vector<LevelStats>& levels, std::uint32_t seed, float fixedDeltaTime) {
  LevelStats total;
  nlohmann::ordered_json perLevel = nlohmann::ordered_json::array();
  nlohmann::ordered_json neverCompleted = nlohmann::ordered_json::array();
  int levelsAlwaysCompleted = 0;
  for (const LevelStats& level : levels) {
    perLevel.push_back(level.ToJson());
    total.attempts += level.attempts;
    total.completions += level.completions;
    total.deaths += level.deaths;
    total.timeouts += level.timeouts;
    total.immortalRings += level.immortalRings;
    total.totalTimeToComplete += level.totalTimeToComplete;
    total.longestTimeToComplete = std::max(total.longestTimeToComplete, level.longestTimeToComplete);
    if (level.completions == 0) neverCompleted.push_back(level.level);
    if (level.completions == level.attempts) ++levelsAlwaysCompleted;
  }
  const double rate = total.attempts > 0 ? static_cast<double>(total.completions) / total.attempts : 0;
  nlohmann::ordered_json summary = {
      {"levels", levels.size()},
      {"attempts", total.attempts},
      {"completions", total.completions},
      {"completionRate", std::round(rate * 10000) / 10000},
      {"deaths", total.deaths},
      {"timeouts", total.timeouts},
      {"meanTimeToComplete", MeanOrNull(total.totalTimeToComplete, total.completions)},
      {"longestTimeToComplete", Round(total.longestTimeToComplete)},
      {"immortalRings", total.immortalRings},
      {"levelsAlwaysCompleted", levelsAlwaysCompleted},
      {"levelsNeverCompleted", neverCompleted},
      {"seed", seed},
      {"fixedDeltaTime", fixedDeltaTime},
  };
  return {{"levels", perLevel}, {"summary", summary}};
}

}  // namespace brelloq
