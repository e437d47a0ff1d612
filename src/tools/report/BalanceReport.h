#pragma once

#include <cstdint>
#include <string>

namespace brelloq {

// What `brelloq --headless --autoplay --report FILE` plays.
struct BalanceReportOptions {
  std::string reportPath;  // the JSON report is written here
  int firstLevel = 1;      // both ends included
  int lastLevel = 499;
  int attempts = 1;                   // per level
  int jobs = 0;                       // worker threads; 0: one per core
  std::uint32_t seed = 0;             // every attempt's seed is derived from it, level and attempt number
  float fixedDeltaTime = 1.0f / 60;   // seconds per frame; <= 0 means 1/60
  double maxSecondsPerAttempt = 600;  // game time after which an attempt counts as stuck
  std::string contentDir;             // where levels.json is; empty: the resolved content folder
};

// Plays every attempt in testing mode (nothing saved) as fast as the machine allows, on
// `jobs` threads, prints progress, and writes the report. Returns the process exit code: 0 when
// the report was written, 1 when the content or the report file failed, 2 for bad options.
int RunBalanceReport(const BalanceReportOptions& options);

}  // namespace brelloq
