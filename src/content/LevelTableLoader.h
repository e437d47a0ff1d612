#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level/LevelConfig.h"

namespace brelloq {

// The level table, or the first problem found in its file.
struct LevelTableLoadResult {
  std::vector<LevelConfig> levels;
  // Empty on success; otherwise one line naming the file, the field path and the value.
  std::string error;

  bool Ok() const { return error.empty(); }
};

// Reads the authored level table: {"listLevelConfig": [ {LevelConfig}, ... ]} with the records'
// own field names, colours as [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA", kinds of ring by
// StackType member name. A missing field keeps the record's default. Never throws.
class LevelTableLoader {
 public:
  LevelTableLoader() = delete;

  static LevelTableLoadResult LoadFile(const std::string& path);
  // `fileName` only labels the errors.
  static LevelTableLoadResult Parse(std::string_view text, std::string_view fileName);
};

// The level numbers in first..last (both included) that no record of `levels` covers, ascending.
std::vector<int> FindUncoveredLevels(const std::vector<LevelConfig>& levels, int first = 1, int last = 499);

}  // namespace brelloq
