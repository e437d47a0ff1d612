/*
 * Turns single attempts into figures per level, and those into the JSON report. LevelStats::Add
 * accumulates raw counts and times; rates, medians and intervals are worked out from them on
 * request. ReportJson then writes each level through ToJson and each player through PlayerSummary,
 * and takes the curve's breaks from the one player that CurvePlayer picks. Seconds and rates are
 * rounded only on their way into the JSON, so sums and comparisons keep full precision.
 */
#include "tools/report/LevelStats.h"

#include <algorithm>
#include <cmath>

namespace brelloq {

namespace {

constexpr int kCurveNeighbours = 3;  // levels on each side that a level is compared with

// Milliseconds are plenty for a balance figure, and keep the file short.
double Round(double seconds) { return std::round(seconds * 1000) / 1000; }
double RoundRate(double rate) { return std::round(rate * 10000) / 10000; }

// A figure that does not exist becomes JSON null, so it cannot be mistaken for a time of 0.
nlohmann::ordered_json OrNull(std::optional<double> value) {
  return value ? nlohmann::ordered_json(Round(*value)) : nlohmann::ordered_json(nullptr);
}

std::optional<double> Ratio(double total, int count) {
  if (count <= 0) return std::nullopt;
  return total / count;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// [key, count] arrays in ascending key order, as std::map iterates: {2: 5, 7: 1} becomes
// [[2,5],[7,1]].
nlohmann::ordered_json Pairs(const std::map<int, int>& counts) {
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (const auto& [key, count] : counts) pairs.push_back({key, count});
  return pairs;
}

// The player's rates come from summed counts, not from the mean of the levels' rates, so a level
// with more attempts weighs more: 1 of 1 and 1 of 3 give 2 of 4, which is 0.5 and not 0.67.
nlohmann::ordered_json PlayerSummary(const PlayerStats& stats) {
  LevelStats total;
  nlohmann::ordered_json neverCompleted = nlohmann::ordered_json::array();
  int levelsAlwaysCompleted = 0;
  double longest = 0;
  for (const LevelStats& level : stats.levels) {
    total.attempts += level.attempts;
    total.completions += level.completions;
    total.deaths += level.deaths;
    total.timeouts += level.timeouts;
    total.immortalRings += level.immortalRings;
    total.playSeconds += level.playSeconds;
    total.immortalSeconds += level.immortalSeconds;
    for (const double seconds : level.timesToComplete) longest = std::max(longest, seconds);
    if (level.completions == 0) neverCompleted.push_back(level.level);
    if (level.completions == level.attempts) ++levelsAlwaysCompleted;
  }
  double completedSeconds = 0;
  for (const LevelStats& level : stats.levels) {
    for (const double seconds : level.timesToComplete) completedSeconds += seconds;
  }
  return {{"levels", stats.levels.size()},
          {"attempts", total.attempts},
          {"completions", total.completions},
          {"completionRate", RoundRate(total.CompletionRate())},
          {"deaths", total.deaths},
          {"timeouts", total.timeouts},
          {"meanTimeToComplete", OrNull(Ratio(completedSeconds, total.completions))},
          {"longestTimeToComplete", Round(longest)},
          {"immortalShare", RoundRate(total.playSeconds > 0 ? total.immortalSeconds / total.playSeconds : 0)},
          {"immortalRings", total.immortalRings},
          {"levelsAlwaysCompleted", levelsAlwaysCompleted},
          {"levelsNeverCompleted", neverCompleted}};
}

}  // namespace

// Each attempt adds its play time, cleared or not, but only a cleared one adds to timesToComplete.
// That list and completions grow together, which the means in ToJson and PlayerSummary rely on
// when they divide by completions.
void LevelStats::Add(const AttemptResult& attempt) {
  ++attempts;
  timeouts += attempt.timedOut ? 1 : 0;
  immortalRings += attempt.immortalRings;
  immortalSeconds += attempt.immortalSeconds;
  playSeconds += attempt.seconds;
  if (attempt.died) {
    ++deaths;
    ++deathsByRing[attempt.deathRing];
    ++deathsByGroup[attempt.deathGroup];
  }
  if (attempt.completed) {
    ++completions;
    timesToComplete.push_back(attempt.seconds);
  }
}

std::optional<double> LevelStats::MedianTimeToComplete() const {
  if (timesToComplete.empty()) return std::nullopt;
  return Median(timesToComplete);
}

std::pair<double, double> CompletionInterval(int completions, int attempts) {
  // Without attempts nothing is known, so the interval is the whole range; this also keeps n from
  // being 0 below.
  if (attempts <= 0) return {0, 1};
  constexpr double z = 1.959963984540054;  // the normal quantile of 97.5%
  const double n = attempts;
  const double p = completions / n;
  // The centre is pulled from p towards one half, more so with few attempts. 5 of 10 gives centre
  // 0.5 and half about 0.263, so roughly 0.237 to 0.763.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // Rounding leaves the ends a hair inside at no or every completion; they are exactly 0 and 1.
  return {completions == 0 ? 0.0 : std::max(0.0, centre - half),
          completions == attempts ? 1.0 : std::min(1.0, centre + half)};
}

nlohmann::ordered_json LevelStats::ToJson() const {
  const auto [low, high] = CompletionInterval(completions, attempts);
  double completedSeconds = 0;
  for (const double seconds : timesToComplete) completedSeconds += seconds;
  const double longest =
      timesToComplete.empty() ? 0 : *std::max_element(timesToComplete.begin(), timesToComplete.end());
  return {{"level", level},
          {"attempts", attempts},
          {"completions", completions},
          {"completionRate", RoundRate(CompletionRate())},
          {"completionInterval", {RoundRate(low), RoundRate(high)}},
          // Attempts a player needs on average to clear the level once, and the play time they
          // take together: what the level costs a player.
          {"attemptsToClear", OrNull(Ratio(attempts, completions))},
          {"playTimeToClear", OrNull(Ratio(playSeconds, completions))},
          {"medianTimeToComplete", OrNull(MedianTimeToComplete())},
          {"meanTimeToComplete", OrNull(Ratio(completedSeconds, completions))},
          {"longestTimeToComplete", completions > 0 ? nlohmann::ordered_json(Round(longest)) : nullptr},
          {"deaths", deaths},
          {"timeouts", timeouts},
          {"deathsByRing", Pairs(deathsByRing)},
          {"deathsByGroup", Pairs(deathsByGroup)},
          {"immortalShare", RoundRate(playSeconds > 0 ? immortalSeconds / playSeconds : 0)},
          {"immortalRings", immortalRings}};
}

// Holds each level against the median of up to three levels on each side, fewer at the ends of the
// curve. The median keeps one odd neighbour from shifting the comparison much. With rates 0.9,
// 0.8, 0.2 and 0.7, the third level is compared with 0.8, a gap of 0.6.
std::vector<CurveBreak> CurveBreakers(const PlayerStats& stats, std::size_t count) {
  const std::vector<LevelStats>& levels = stats.levels;
  std::vector<CurveBreak> breaks;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::vector<double> around;
    // i is unsigned, so it is compared before subtracting, or the first levels would wrap round.
    // At i = 1 the window runs from 0 to 4, if there are that many levels.
    for (std::size_t j = i >= kCurveNeighbours ? i - kCurveNeighbours : 0;
         j < std::min(levels.size(), i + kCurveNeighbours + 1); ++j) {
      if (j != i) around.push_back(levels[j].CompletionRate());
    }
    // A lone level has no neighbours, and Median needs a value.
    if (around.empty()) continue;
    breaks.push_back({levels[i].level, levels[i].CompletionRate(), Median(around)});
  }
  // Gaps above and below count alike. The stable sort leaves equal gaps in level order.
  std::stable_sort(breaks.begin(), breaks.end(), [](const CurveBreak& a, const CurveBreak& b) {
    return std::abs(a.rate - a.neighbours) > std::abs(b.rate - b.neighbours);
  });
  if (breaks.size() > count) breaks.resize(count);
  return breaks;
}

// Falls back to the first player, and to null without players. The pointer goes into `players`, so
// it holds only while that vector is left unchanged.
const PlayerStats* CurvePlayer(const std::vector<PlayerStats>& players) {
  for (const PlayerStats& stats : players) {
    if (stats.player == "average") return &stats;
  }
  return players.empty() ? nullptr : &players.front();
}

nlohmann::ordered_json ReportJson(const std::vector<PlayerStats>& players, const nlohmann::ordered_json& settings) {
  nlohmann::ordered_json perPlayer = nlohmann::ordered_json::array();
  for (const PlayerStats& stats : players) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelStats& level : stats.levels) levels.push_back(level.ToJson());
    perPlayer.push_back({{"player", stats.player}, {"summary", PlayerSummary(stats)}, {"levels", levels}});
  }
  nlohmann::ordered_json breaks = nlohmann::ordered_json::array();
  if (const PlayerStats* curve = CurvePlayer(players)) {
    for (const CurveBreak& b : CurveBreakers(*curve, 5)) {
      breaks.push_back({{"player", curve->player},
                        {"level", b.level},
                        {"completionRate", RoundRate(b.rate)},
                        {"neighbours", RoundRate(b.neighbours)}});
    }
  }
  return {{"settings", settings}, {"curveBreaks", breaks}, {"players", perPlayer}};
}

}  // namespace brelloq
