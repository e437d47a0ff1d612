/*
 * Checks that ring kinds convert to their names and slice counts, that names parse back to the
 * same kind, and that unknown input gives an empty result.
 */
#include "gameplay/level/StackType.h"

#include <gtest/gtest.h>

namespace brelloq {
namespace {

TEST(StackTypeTest, NamesAndSliceCountsOfEveryMember) {
  struct Case {
    StackType stackType;
    const char* name;
    int slices;
  };
  const Case cases[] = {
      {StackType::STACK_6_PARTS, "STACK_6_PARTS", 6},    {StackType::STACK_8_PARTS, "STACK_8_PARTS", 8},
      {StackType::STACK_10_PARTS, "STACK_10_PARTS", 10}, {StackType::STACK_12_PARTS, "STACK_12_PARTS", 12},
      {StackType::STACK_16_PARTS, "STACK_16_PARTS", 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StackTypeName(c.stackType), c.name);
    EXPECT_EQ(ParseStackType(c.name), c.stackType) << c.name;
    EXPECT_EQ(SliceCount(c.stackType), c.slices) << c.name;
  }
}

TEST(StackTypeTest, UnknownNamesAndValuesGiveNothing) {
  EXPECT_FALSE(ParseStackType("STACK_7_PARTS"));
  // Parsing is case-sensitive: the same letters in upper case name a member.
  EXPECT_FALSE(ParseStackType("stack_8_parts"));
  EXPECT_FALSE(ParseStackType(""));
  // Neither 5 nor -1 is a member, so the lookups must fall through to 0 and to an empty name.
  EXPECT_EQ(SliceCount(static_cast<StackType>(5)), 0);
  EXPECT_EQ(StackTypeName(static_cast<StackType>(-1)), "");
}

}  // namespace
}  // namespace brelloq
