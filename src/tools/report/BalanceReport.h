#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/level/LevelRange.h"
namespace brelloq {

// What `brelloq --headless --autoplay --report FILE` plays.
struct BalanceReportOptions {
  std::string reportPath;            // the JSON report (or the shard's results) is written here
  std::vector<std::string> players;  // profile names; empty: every modelled player
  int firstLevel = 1;                // both ends included
  int lastLevel = kLastLevel;
  int attempts = 1;                   // per level and player
  int jobs = 0;                       // worker threads; 0: one per core
  std::uint32_t seed = 0;             // every attempt's seed is derived from it, level and attempt number
  float fixedDeltaTime = 1.0f / 60;   // seconds per frame; <= 0 means 1/60
  double maxSecondsPerAttempt = 600;  // game time after which an attempt counts as stuck
  std::string contentDir;             // where levels.json is; empty: the resolved content folder
  // Plays only the shard-th of `shards` slices of the attempts (1-based) and writes their results
  // for a later merge instead of a report.
  int shard = 1;
  int shards = 1;
};

// Plays every attempt in testing mode (nothing saved) as fast as the machine allows, on
// `jobs` threads, prints progress, and writes the report: the JSON file and an HTML page beside
// it (ReportHtmlPath). Returns the process exit code: 0 when the report was written, 1 when the
// content or a file failed, 2 for bad options.
int RunBalanceReport(const BalanceReportOptions& options);

// Joins the results of shard runs into the report one run would have written, byte for byte.
// Returns the exit code as above.
int MergeBalanceReports(const std::vector<std::string>& shardPaths, const std::string& reportPath);

// FILE.json -> FILE.html; any other name gets ".html" added.
std::string ReportHtmlPath(const std::string& reportPath);

}  // namespace brelloq
