/*
 * Plays the attempts of a balance report on worker threads and writes the outcome as JSON and
 * HTML, or as one shard's file for a later merge. The options become a settings object, and the
 * settings become an ordered plan. An attempt's index in that plan is also the index of its
 * result, which ties workers, shards and statistics together. Workers draw indexes from one shared
 * counter, and the results are read only after the threads have been joined.
 */
#include "tools/report/BalanceReport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "content/LevelTableLoader.h"
#include "platform/io/ContentDir.h"
#include "platform/io/Files.h"
#include "tools/report/AttemptRunner.h"
#include "tools/report/LevelStats.h"
#include "tools/report/PrivateFiles.h"
#include "tools/report/ReportHtml.h"
#include "tools/report/ReportProgress.h"
#include "tools/report/ShardFile.h"

namespace brelloq {

namespace {

// The report's files are written whole or not at all, through a temporary file no one can plant.
std::string WriteReportFile(const std::string& path, std::string_view text) {
  return engine::Files::ReplaceFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Each step can be undone (the multipliers are odd), so two different inputs never give the same
// 64-bit result.
std::uint64_t Mix(std::uint64_t x) {
  // SplitMix64's finaliser spreads neighbouring inputs over the whole range.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// One attempt's own seed: the same report options always give the same attempts, whatever the
// number of threads or shards. Every player meets the same towers.
std::uint32_t AttemptSeed(std::uint32_t seed, int level, int attempt) {
  // The seed fills the upper 32 bits, the level starts at bit 16 and the attempt at bit 0: seed 1,
  // level 2, attempt 3 gives 0x100020003. Levels and attempts below 65536 do not overlap, so their
  // inputs stay distinct.
  const std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(level) << 16) ^
                          static_cast<std::uint64_t>(attempt);
  return static_cast<std::uint32_t>(Mix(x) >> 16);
}

std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
  // change the upper bits of the hash.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

// The person's own numbers depend on the player's name, not its place in the list: one player
// alone plays as it does among all.
std::uint64_t PlayerSeed(std::uint32_t attemptSeed, const PlayerProfile& player) {
  return Mix(Fnv1a(player.name) ^ attemptSeed);
}

// Returns the first problem found, or an empty string when there is none. Later code counts on
// these checks: InShard divides by the number of shards, and the per-level arrays are sized from
// lastLevel - firstLevel + 1. Zero jobs passes, since it asks for one thread per core.
std::string CheckOptions(const BalanceReportOptions& options) {
  if (options.reportPath.empty()) return "--report needs a file name";
  if (options.firstLevel < 1 || options.lastLevel < options.firstLevel) return "--levels needs A-B with 1 <= A <= B";
  if (options.attempts < 1) return "--attempts needs at least 1";
  if (options.jobs < 0) return "--jobs cannot be negative";
  if (options.shards < 1 || options.shard < 1 || options.shard > options.shards) {
    return "--shard needs K/N with 1 <= K <= N";
  }
  for (const std::string& name : options.players) {
    // The plan keeps the pointer found for each name without testing it, so an unknown name has to
    // be turned away here.
    if (!FindPlayerProfile(name)) return "no player \"" + name + "\" (players: " + PlayerProfileNames() + ")";
  }
  return {};
}

// Hashes the file's bytes into 16 hex digits, for which the buffer has 17 places with the closing
// zero. A file that cannot be read gives sixteen zeros, not an error.
std::string TableDigest(const std::string& tablePath) {
  const auto bytes = engine::Files::ReadAllBytes(tablePath);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(
                    bytes ? Fnv1a({reinterpret_cast<const char*>(bytes->data()), bytes->size()}) : 0));
  return hex;
}

// Writes out what the defaults stand for: an empty player list becomes the modelled players'
// names, and a frame time of 0 or less becomes 1/60. The plan and the workers read these settings,
// not the options, so a merge can rebuild the same plan from them. Thread and shard numbers stay
// out because they do not change what an attempt plays.
nlohmann::ordered_json SettingsOf(const BalanceReportOptions& options, const std::string& tableDigest) {
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  if (options.players.empty()) {
    for (const PlayerProfile& player : ModelledPlayers()) players.push_back(player.name);
  } else {
    for (const std::string& name : options.players) players.push_back(name);
  }
  return {{"players", players},
          {"firstLevel", options.firstLevel},
          {"lastLevel", options.lastLevel},
          {"attemptsPerLevel", options.attempts},
          {"seed", options.seed},
          // As a double: read back from a shard file it prints the same.
          {"fixedDeltaTime", static_cast<double>(options.fixedDeltaTime > 0 ? options.fixedDeltaTime : 1.0f / 60)},
          {"maxSecondsPerAttempt", options.maxSecondsPerAttempt},
          {"levelTable", tableDigest}};
}

// Every attempt of a report, level by level, then player by player: a level is done as soon as
// its attempts are, and shards taking every n-th attempt get the same mix of levels and players.
struct AttemptPlan {
  struct Item {
    int level;
    std::size_t player;
    int attempt;
  };

  // The order of these loops gives an index its meaning, so a run and a later merge must build the
  // list alike. With levels 1 to 2, two players and three attempts there are 12 items, and index 7
  // is level 2, the first player, attempt 1.
  explicit AttemptPlan(const nlohmann::ordered_json& settings) {
    for (const auto& name : settings["players"]) players.push_back(FindPlayerProfile(name.get<std::string>()));
    firstLevel = settings["firstLevel"].get<int>();
    lastLevel = settings["lastLevel"].get<int>();
    const int attempts = settings["attemptsPerLevel"].get<int>();
    for (int level = firstLevel; level <= lastLevel; ++level) {
      for (std::size_t player = 0; player < players.size(); ++player) {
        for (int attempt = 0; attempt < attempts; ++attempt) items.push_back({level, player, attempt});
      }
    }
  }

  std::vector<const PlayerProfile*> players;
  int firstLevel;
  int lastLevel;
  std::vector<Item> items;
};

// Shards count from 1 but remainders from 0: of 3 shards, shard 2 takes items 1, 4, 7 and so on.
bool InShard(std::size_t item, int shard, int shards) {
  return item % static_cast<std::size_t>(shards) == static_cast<std::size_t>(shard - 1);
}

// What the worker threads share. The results are sized up front, so threads can fill different
// slots without the array moving. The plan is held by reference and must outlive this object.
struct Work {
  const AttemptPlan& plan;
  int shard;
  int shards;
  std::vector<AttemptResult> results;
  std::vector<std::atomic<int>> attemptsLeft;  // per level, in this shard
  std::atomic<std::size_t> next{0};
  std::atomic<int> levelsDone{0};

  Work(const AttemptPlan& plan, int shard, int shards)
      : plan(plan),
        shard(shard),
        shards(shards),
        results(plan.items.size()),
        attemptsLeft(static_cast<std::size_t>(plan.lastLevel - plan.firstLevel + 1)) {
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
      if (InShard(i, shard, shards)) ++attemptsLeft[static_cast<std::size_t>(plan.items[i].level - plan.firstLevel)];
    }
    // A level with no attempt in this shard counts as done from the start. No worker would ever
    // count it, and the wait in RunBalanceReport would not end.
    for (const std::atomic<int>& left : attemptsLeft) levelsDone += left == 0 ? 1 : 0;
  }
};

// Takes this shard's attempts from the shared list until none is left.
void RunWorker(Work& work, const nlohmann::ordered_json& settings, const std::vector<LevelConfig>& table,
               const std::string& dataDir) {
  AttemptSetup setup;
  setup.levelTable = &table;
  setup.fixedDeltaTime = static_cast<float>(settings["fixedDeltaTime"].get<double>());
  setup.maxSeconds = settings["maxSecondsPerAttempt"].get<double>();
  setup.dataDir = dataDir;
  const std::uint32_t seed = settings["seed"].get<std::uint32_t>();
  // The atomic increment gives an index to one worker only. The counter also passes over other
  // shards' items, and it ends beyond the list, since each worker stops on an index past the end.
  for (std::size_t index = work.next++; index < work.plan.items.size(); index = work.next++) {
    if (!InShard(index, work.shard, work.shards)) continue;
    const AttemptPlan::Item& item = work.plan.items[index];
    setup.level = item.level;
    setup.seed = AttemptSeed(seed, item.level, item.attempt);
    setup.player = work.plan.players[item.player];
    // Comes after the attempt's seed and player are set, because it is derived from both.
    setup.playerSeed = PlayerSeed(setup.seed, *setup.player);
    work.results[index] = PlayAttempt(setup);
    // The result is stored before the count drops. Only the worker that brings the count to 0 adds
    // the level, so a level is counted once.
    if (--work.attemptsLeft[static_cast<std::size_t>(item.level - work.plan.firstLevel)] == 0) ++work.levelsDone;
  }
}

// Adds the results in plan order, not in the order they finished, so thread timing cannot affect
// the statistics. The results must cover the whole plan, one for each item.
std::vector<PlayerStats> StatsOf(const AttemptPlan& plan, const std::vector<AttemptResult>& results) {
  std::vector<PlayerStats> players(plan.players.size());
  for (std::size_t p = 0; p < players.size(); ++p) {
    players[p].player = plan.players[p]->name;
    players[p].levels.resize(static_cast<std::size_t>(plan.lastLevel - plan.firstLevel + 1));
  }
  for (std::size_t i = 0; i < plan.items.size(); ++i) {
    const AttemptPlan::Item& item = plan.items[i];
    LevelStats& stats = players[item.player].levels[static_cast<std::size_t>(item.level - plan.firstLevel)];
    stats.level = item.level;
    stats.Add(results[i]);
  }
  return players;
}

// Adds up each player's levels into one line, then names the levels that stand out on the curve.
// When CurvePlayer finds no player for it, the curve line is left out.
void PrintSummary(const std::vector<PlayerStats>& players) {
  for (const PlayerStats& stats : players) {
    LevelStats total;
    for (const LevelStats& level : stats.levels) {
      total.attempts += level.attempts;
      total.completions += level.completions;
      total.deaths += level.deaths;
      total.timeouts += level.timeouts;
    }
    std::fprintf(stderr, "%-8s %d attempts, %d completed (%.1f%%), %d deaths, %d stuck\n", stats.player.c_str(),
                 total.attempts, total.completions, 100 * total.CompletionRate(), total.deaths, total.timeouts);
  }
  const PlayerStats* curve = CurvePlayer(players);
  if (!curve) return;
  std::string breaks;
  for (const CurveBreak& b : CurveBreakers(*curve, 5)) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%d (%.0f%% against %.0f%% around it)", breaks.empty() ? "" : ", ", b.level,
                  100 * b.rate, 100 * b.neighbours);
    breaks += text;
  }
  std::fprintf(stderr, "levels that most break the %s curve: %s\n", curve->player.c_str(), breaks.c_str());
}

// The JSON report and its HTML page, from every attempt of the plan.
int WriteReport(const AttemptPlan& plan, const nlohmann::ordered_json& settings,
                const std::vector<AttemptResult>& results, const std::string& path) {
  const std::vector<PlayerStats> players = StatsOf(plan, results);
  const nlohmann::ordered_json report = ReportJson(players, settings);
  // The JSON goes first and the page second. A failure on either ends with exit code 1 before the
  // summary is printed.
  for (const auto& [file, text] :
       {std::pair{path, report.dump(2) + "\n"}, std::pair{ReportHtmlPath(path), ReportHtml(players, report)}}) {
    if (const std::string error = WriteReportFile(file, text); !error.empty()) {
      std::fprintf(stderr, "brelloq: %s\n", error.c_str());
      return 1;
    }
  }
  PrintSummary(players);
  return 0;
}

}  // namespace

std::string ReportHtmlPath(const std::string& reportPath) {
  const std::string json = ".json";
  // The name must be longer than the ending, so a path that is just ".json" becomes ".json.html".
  if (reportPath.size() > json.size() && reportPath.ends_with(json)) {
    return reportPath.substr(0, reportPath.size() - json.size()) + ".html";
  }
  return reportPath + ".html";
}

int RunBalanceReport(const BalanceReportOptions& options) {
  if (const std::string problem = CheckOptions(options); !problem.empty()) {
    std::fprintf(stderr, "brelloq: %s\n", problem.c_str());
    return 2;
  }
  const std::string tablePath = engine::Files::Combine(engine::ResolveContentDir(options.contentDir), "levels.json");
  const LevelTableLoadResult table = LevelTableLoader::LoadFile(tablePath);
  if (!table.Ok()) {
    std::fprintf(stderr, "%s\n", table.error.c_str());
    return 1;
  }
  // Declared ahead of the threads so that it outlives them: their data folders lie inside it.
  const PrivateTempDir temporary;
  if (temporary.path().empty()) {
    std::fprintf(stderr, "brelloq: cannot make a private temporary folder for the report's players\n");
    return 1;
  }

  const nlohmann::ordered_json settings = SettingsOf(options, TableDigest(tablePath));
  const AttemptPlan plan(settings);
  Work work(plan, options.shard, options.shards);
  const int levelCount = plan.lastLevel - plan.firstLevel + 1;
  // hardware_concurrency may return 0 when the number is not known, so at least one thread is
  // asked for.
  const int jobs =
      options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto started = std::chrono::steady_clock::now();
  ReportProgress progress(stderr, levelCount);

  // Each worker's world keeps its saved level in a folder of its own.
  std::vector<std::string> dataDirs;
  // The list is filled before the first thread starts, because the threads hold references to its
  // strings and a later push_back could move them.
  for (int worker = 0; worker < jobs; ++worker) {
    dataDirs.push_back(engine::Files::Combine(temporary.path(), "worker-" + std::to_string(worker)));
  }
  std::vector<std::thread> workers;
  for (int worker = 0; worker < jobs; ++worker) {
    // std::thread copies its arguments unless they are wrapped. Work holds atomics and cannot be
    // copied, so it goes by reference and has to live until the join, as do the settings and the
    // table.
    workers.emplace_back(RunWorker, std::ref(work), std::cref(settings), std::cref(table.levels),
                         std::cref(dataDirs[static_cast<std::size_t>(worker)]));
  }
  // Looks about 20 times a second until the levels of the range are all counted, those this shard
  // has no part in included.
  while (work.levelsDone < levelCount) {
    progress.Show(work.levelsDone);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The last level may be counted while workers are still running the counter down, so the results
  // are not read before the join.
  for (std::thread& worker : workers) worker.join();
  progress.Finish(work.levelsDone);

  std::int64_t frames = 0;
  for (const AttemptResult& result : work.results) frames += result.frames;
  int written = 0;
  if (options.shards > 1) {
    const std::string error =
        WriteReportFile(options.reportPath, ShardJson(
                                                    settings, options.shard, options.shards, work.results,
                                                    [&](std::size_t i) {
                                                      // Slots that belong to other shards still hold
                                                      // default results, so this tells which indexes were
                                                      // really played here.
                                                      return InShard(i, options.shard, options.shards);
                                                    }).dump() +
                                                    "\n");
    if (!error.empty()) std::fprintf(stderr, "brelloq: %s\n", error.c_str());
    written = error.empty() ? 0 : 1;
  } else {
    written = WriteReport(plan, settings, work.results, options.reportPath);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "%lld frames in %.1f s on %d threads\n", static_cast<long long>(frames), wall, jobs);
  return written;
}

// Stops at the first shard file that fails. Finish has to succeed before the settings and results
// are used. The plan is then rebuilt from the merged settings, so each result index means the same
// attempt as it did in the shard runs.
int MergeBalanceReports(const std::vector<std::string>& shardPaths, const std::string& reportPath) {
  ShardMerge merge;
  for (const std::string& path : shardPaths) {
    if (const std::string error = merge.Add(path); !error.empty()) {
      std::fprintf(stderr, "brelloq: %s\n", error.c_str());
      return 1;
    }
  }
  if (const std::string error = merge.Finish(); !error.empty()) {
    std::fprintf(stderr, "brelloq: %s\n", error.c_str());
    return 1;
  }
  const AttemptPlan plan(merge.settings());
  return WriteReport(plan, merge.settings(), merge.results(), reportPath);
}

}  // namespace brelloq
