#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level/LevelConfig.h"
#include "gameplay/level/LevelRange.h"

namespace brelloq {

// What the game builds at most. A table beyond them is refused: past these a level start runs
// for minutes, grows memory without end or spins in its first frame.
struct LevelTableLimits {
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;  // the shipped table is 40 kB
  static constexpr int kMaxNesting = 16;                              // the format nests 6 deep
  static constexpr std::size_t kMaxRanges = 1000;
  static constexpr std::size_t kMaxGroups = 64;       // ring groups of one range
  static constexpr long long kMaxRings = 1000;        // the tallest tower a range can draw
  static constexpr std::size_t kMaxDeadlyIndices = 16;  // as many as the largest ring has slices
  static constexpr float kMaxAngle = 3600;            // degrees: firstStackAngle, rotationChangeAmount
  static constexpr float kMaxSpeed = 36000;           // degrees per second of the pillar
};

// The level table, or the first problem found in its file.
struct LevelTableLoadResult {
  std::vector<LevelConfig> levels;
  // Empty on success; otherwise one line naming the file, the field path and the value.
  std::string error;
  // What the game plays through all the same, one line each: a deadly index past its ring's
  // slices (it marks nothing), levels no range covers (they play an empty tower).
  std::vector<std::string> warnings;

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
std::vector<int> FindUncoveredLevels(const std::vector<LevelConfig>& levels, int first = kFirstLevel,
                                     int last = kLastLevel);

}  // namespace brelloq
