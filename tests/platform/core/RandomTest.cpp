/*
 * Checks the bounds of integer and float draws from the random source, and that equal seeds repeat
 * the same sequence.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace engine::testing {
namespace {

TEST(RandomTest, RangesReachTheirEndsAndNeverPassThem) {
  Random random(7);
  std::set<int> ints;
  float low = 1, high = 0;
  for (int i = 0; i < 200000; ++i) {
    ints.insert(random.Range(3, 6));
    const float v = random.Value();
    low = std::min(low, v);
    high = std::max(high, v);
    const float f = random.Range(30.0f, 45.0f);
    ASSERT_GE(f, 30.0f);
    ASSERT_LE(f, 45.0f);
  }
  // The upper bound of an integer range is exclusive, so 6 must not appear; an empty or reversed
  // range gives back its first argument.
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_LT(low, 1e-4f);
  EXPECT_GT(high, 1 - 1e-4f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace engine::testing
