#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/level/LevelRange.h"
namespace brelloq::app {

// Everything the command line can say. Defaults are what a person double-clicking the game gets.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool checkContent = false;

  float fixedDeltaTime = 0;          // > 0: fixed-step mode
  std::optional<std::uint32_t> seed;  // none: seeded from the clock
  double seconds = 0;                // > 0: stop after this much game time
  std::string dataDir;
  std::string contentDir;
  std::string scriptPath;
  std::string tracePath;
  std::string replayPath;  // a recording to play headless
  std::string startScene = "Home";
  int level = 0;                     // > 0: testing mode on this level
  bool autoplay = false;

  // The local test ad network.
  double adLatency = 1;
  double adFill = 1;
  double adLength = 5;
  std::string adViewer = "watch";

  // Balance report.
  std::string reportPath;
  int firstLevel = 1;
  int lastLevel = brelloq::kLastLevel;
  int attempts = 1;
  int jobs = 0;  // 0: every core
  std::string player;  // a player profile's name; empty: perfect for --autoplay, every modelled one for --report
  int shard = 1;       // play the shard-th of `shards` slices of the report's attempts
  int shards = 1;
  std::vector<std::string> mergePaths;  // shard results to join into the report

  // Desktop window.
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool stats = false;
  double screenshotAt = -1;
  std::string screenshotPath;
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success; one line naming the bad option
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Both come from one table of options.
std::string HelpText();
std::vector<std::string> OptionNames();

}  // namespace brelloq::app
