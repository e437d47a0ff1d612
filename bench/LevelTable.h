#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "content/LevelTableLoader.h"

namespace brelloq::bench {

// The game's own level table, read once from the checkout; BRELLOQ_LEVEL_TABLE names another
// (an older build's, to compare like with like).
inline const std::vector<LevelConfig>& Table() {
  static const std::vector<LevelConfig> table = [] {
    const char* path = std::getenv("BRELLOQ_LEVEL_TABLE");
    return LevelTableLoader::LoadFile(path ? path : BRELLOQ_SOURCE_DIR "/src/content/levels.json").levels;
  }();
  return table;
}

// Rings the record's tower has at most.
inline int MostRings(const LevelConfig& config) {
  int rings = 0;
  for (const auto& group : config.listStackConfig) rings += std::max(group.maxStackNumber - 1, group.minStackNumber);
  return rings;
}

inline int LevelWithTallestTower() {
  const auto& table = Table();
  return std::max_element(table.begin(), table.end(),
                          [](const LevelConfig& a, const LevelConfig& b) { return MostRings(a) < MostRings(b); })
      ->minLevel;
}

}  // namespace brelloq::bench
