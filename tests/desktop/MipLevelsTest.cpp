#ifdef BRELLOQ_HAS_DESKTOP

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/gl/GlMipLevels.h"

namespace engine {
namespace {

struct HalvingCase {
  const char* name;
  int width;
  int height;
  int channels;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> half;
};

TEST(MipLevelsTest, EachTexelIsTheRoundedMeanOfTheBlockAboveIt) {
  const std::vector<HalvingCase> cases = {
      // Two RGBA blocks side by side; alpha means of 1.75 and 0.5 round to 2 and 1.
      {"rgba",
       4,
       2,
       4,
       {10, 0, 255, 1, 20, 0, 255, 2, 100, 0, 0, 0, 200, 4, 0, 0,  //
        30, 0, 255, 2, 40, 0, 255, 2, 100, 0, 0, 1, 200, 4, 0, 1},
       {25, 0, 255, 2, 150, 2, 0, 1}},
      // An odd last row and column are left out.
      {"odd sides", 3, 3, 1, {0, 4, 99, 8, 12, 99, 99, 99, 99}, {6}},
      // A side of 1 stays 1: each texel averages the pair below it twice over.
      {"one column", 1, 4, 1, {0, 10, 100, 200}, {5, 150}},
      {"one texel", 1, 1, 2, {7, 9}, {7, 9}},
  };
  for (const HalvingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HalveImage({c.width, c.height, c.channels, c.pixels}), c.half);
  }
}

}  // namespace
}  // namespace engine

#endif
