#include "CheckContent.h"

#include <cstdio>
#include <filesystem>

#include "content/LevelTableLoader.h"
#include "platform/io/Files.h"

namespace brelloq::app {

namespace {

// Ranges of consecutive level numbers, "4-9, 12".
std::string DescribeLevels(const std::vector<int>& levels) {
  std::string text;
  for (std::size_t i = 0; i < levels.size();) {
    std::size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(levels[i]);
    if (j > i) {
      text += '-';
      text += std::to_string(levels[j]);
    }
    i = j + 1;
  }
  return text;
}

}  // namespace

int CheckContent(const std::string& contentDir) {
  int problems = 0;
  const std::string levelsPath = engine::Files::Combine(contentDir, "levels.json");
  const auto table = LevelTableLoader::LoadFile(levelsPath);
  if (!table.Ok()) {
    std::fprintf(stderr, "%s\n", table.error.c_str());
    ++problems;
  } else if (const auto uncovered = FindUncoveredLevels(table.levels); !uncovered.empty()) {
    std::fprintf(stderr, "%s: no range covers the levels %s\n", levelsPath.c_str(), DescribeLevels(uncovered).c_str());
    ++problems;
  }
  if (problems == 0) std::printf("content: all is well in %s\n", contentDir.c_str());
  return problems == 0 ? 0 : 1;
}

}  // namespace brelloq::app
