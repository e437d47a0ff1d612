#include "tools/report/BalanceReport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "content/LevelTableLoader.h"
#include "platform/io/ContentDir.h"
#include "platform/io/Files.h"
#include "tools/report/AttemptRunner.h"
#include "tools/report/LevelStats.h"
#include "tools/report/ReportProgress.h"

namespace brelloq {

namespace {

// One attempt's own seed: the same report options always give the same attempts, whatever the
// number of threads.
std::uint32_t AttemptSeed(std::uint32_t seed, int level, int attempt) {
  std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(level) << 16) ^
                    static_cast<std::uint64_t>(attempt);
  // SplitMix64's finaliser spreads neighbouring inputs over the whole range.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((x ^ (x >> 31)) >> 16);
}

std::string CheckOptions(const BalanceReportOptions& options) {
  if (options.reportPath.empty()) return "--report needs a file name";
  if (options.firstLevel < 1 || options.lastLevel < options.firstLevel) return "--levels needs A-B with 1 <= A <= B";
  if (options.attempts < 1) return "--attempts needs at least 1";
  if (options.jobs < 0) return "--jobs cannot be negative";
  return {};
}

// Written beside the target and renamed over it, so a report is never left half-written.
bool WriteReport(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

struct Work {
  struct Item {
    int level;
    int attempt;
  };

  std::vector<Item> items;
  std::vector<AttemptResult> results;
  std::vector<std::atomic<int>> attemptsLeft;  // per level
  std::atomic<std::size_t> next{0};
  std::atomic<int> levelsDone{0};

  Work(int firstLevel, int lastLevel, int attempts)
      : attemptsLeft(static_cast<std::size_t>(lastLevel - firstLevel + 1)) {
    for (int level = firstLevel; level <= lastLevel; ++level) {
      attemptsLeft[static_cast<std::size_t>(level - firstLevel)] = attempts;
      for (int attempt = 0; attempt < attempts; ++attempt) items.push_back({level, attempt});
    }
    results.resize(items.size());
  }
};

// Takes attempts from the shared list until none is left.
void RunWorker(Work& work, const BalanceReportOptions& options, const std::vector<LevelConfig>& table,
               const std::string& dataDir) {
  AttemptSetup setup;
  setup.levelTable = &table;
  setup.fixedDeltaTime = options.fixedDeltaTime > 0 ? options.fixedDeltaTime : 1.0f / 60;
  setup.maxSeconds = options.maxSecondsPerAttempt;
  setup.dataDir = dataDir;
  for (std::size_t index = work.next++; index < work.items.size(); index = work.next++) {
    const Work::Item& item = work.items[index];
    setup.level = item.level;
    setup.seed = AttemptSeed(options.seed, item.level, item.attempt);
    work.results[index] = PlayAttempt(setup);
    if (--work.attemptsLeft[static_cast<std::size_t>(item.level - options.firstLevel)] == 0) ++work.levelsDone;
  }
}

std::string WorkerDataDir(int worker) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("brelloq-report-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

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

  const int levelCount = options.lastLevel - options.firstLevel + 1;
  Work work(options.firstLevel, options.lastLevel, options.attempts);
  const int jobs =
      options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto started = std::chrono::steady_clock::now();
  ReportProgress progress(stderr, levelCount);

  std::vector<std::string> dataDirs;
  for (int worker = 0; worker < jobs; ++worker) dataDirs.push_back(WorkerDataDir(worker));
  std::vector<std::thread> workers;
  for (int worker = 0; worker < jobs; ++worker) {
    workers.emplace_back(RunWorker, std::ref(work), std::cref(options), std::cref(table.levels),
                         std::cref(dataDirs[static_cast<std::size_t>(worker)]));
  }
  while (work.levelsDone < levelCount) {
    progress.Show(work.levelsDone);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (std::thread& worker : workers) worker.join();
  progress.Finish(work.levelsDone);
  for (const std::string& dir : dataDirs) std::filesystem::remove_all(dir);

  std::vector<LevelStats> levels(static_cast<std::size_t>(levelCount));
  std::int64_t frames = 0;
  for (std::size_t i = 0; i < work.items.size(); ++i) {
    LevelStats& stats = levels[static_cast<std::size_t>(work.items[i].level - options.firstLevel)];
    stats.level = work.items[i].level;
    stats.Add(work.results[i]);
    frames += work.results[i].frames;
  }
  const nlohmann::ordered_json report = ReportJson(levels, options.seed, options.fixedDeltaTime);
  if (!WriteReport(options.reportPath, report.dump(2) + "\n")) {
    std::fprintf(stderr, "brelloq: cannot write the report %s\n", options.reportPath.c_str());
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const nlohmann::ordered_json& summary = report["summary"];
  std::fprintf(stderr, "%d attempts, %d completed (%.1f%%), %d deaths, %d stuck; %lld frames in %.1f s on %d threads\n",
               summary["attempts"].get<int>(), summary["completions"].get<int>(),
               100 * summary["completionRate"].get<double>(), summary["deaths"].get<int>(),
               summary["timeouts"].get<int>(), static_cast<long long>(frames), wall, jobs);
  return 0;
}

}  // namespace brelloq
