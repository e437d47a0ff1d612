/*
 * Pins the easing curves of EasyType and the dispatch from a LerpType to its curve. AllCurves
 * lists the curves in enumeration order, and the first two tests index it by enum value to compare
 * dispatch with direct calls and to check the end points. The remaining tests use their own small
 * tables for exact values, for the points where the elastic formulas become 0/0, and for enum
 * values that name no curve.
 */
#include "common/easing/EasyType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace brelloq {
namespace {

// Ties an enum member to the function it must select; the name only labels failures.
struct Curve {
  const char* name;
  LerpType lerpType;
  float (*function)(float);
};

// The order must follow the values of LerpType, since the tests use a value as the index. The list
// is built on the first call and shared after that.
const std::vector<Curve>& AllCurves() {
  static const std::vector<Curve> curves = {
      {"Liner", LerpType::Liner, EasyType::Liner},
      {"EaseInQuad", LerpType::EaseInQuad, EasyType::EaseInQuad},
      {"EaseOutQuad", LerpType::EaseOutQuad, EasyType::EaseOutQuad},
      {"EaseInOutQuad", LerpType::EaseInOutQuad, EasyType::EaseInOutQuad},
      {"EaseInCubic", LerpType::EaseInCubic, EasyType::EaseInCubic},
      {"EaseOutCubic", LerpType::EaseOutCubic, EasyType::EaseOutCubic},
      {"EaseInOutCubic", LerpType::EaseInOutCubic, EasyType::EaseInOutCubic},
      {"EaseInQuart", LerpType::EaseInQuart, EasyType::EaseInQuart},
      {"EaseOutQuart", LerpType::EaseOutQuart, EasyType::EaseOutQuart},
      {"EaseInOutQuart", LerpType::EaseInOutQuart, EasyType::EaseInOutQuart},
      {"EaseInQuint", LerpType::EaseInQuint, EasyType::EaseInQuint},
      {"EaseOutQuint", LerpType::EaseOutQuint, EasyType::EaseOutQuint},
      {"EaseInOutQuint", LerpType::EaseInOutQuint, EasyType::EaseInOutQuint},
      {"EaseInElastic", LerpType::EaseInElastic, EasyType::EaseInElastic},
      {"EaseOutElastic", LerpType::EaseOutElastic, EasyType::EaseOutElastic},
      {"EaseInOutElastic", LerpType::EaseInOutElastic, EasyType::EaseInOutElastic},
  };
  return curves;
}

// Stricter than ==: it tells -0 from 0, and it accepts two NaNs with the same bits, which == would
// call different.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EasyTypeTest, MatchedLerpTypeSelectsTheCurveOfEachMember) {
  // Guards the indexing below; an assertion stops the test before it reads past the end.
  ASSERT_EQ(AllCurves().size(), 16u);
  for (int value = 0; value < 16; ++value) {
    const Curve& curve = AllCurves()[value];
    ASSERT_EQ(static_cast<int>(curve.lerpType), value) << curve.name;
    // -0.7 and 1.8 lie outside 0..1, so a dispatcher that clamped t would show up here.
    for (const float t : {-0.7f, 0.0f, 0.13f, 0.37f, 0.5f, 0.61f, 0.9f, 1.0f, 1.8f}) {
      EXPECT_TRUE(SameBits(EasyType::MatchedLerpType(curve.lerpType, t), curve.function(t)))
          << curve.name << " at t = " << t;
    }
  }
}

TEST(EasyTypeTest, PolynomialCurvesRunFromZeroToOne) {
  // Stops at the last polynomial curve. The elastic ones follow it in the enumeration and have
  // their end points checked further down.
  for (int value = 0; value <= static_cast<int>(LerpType::EaseInOutQuint); ++value) {
    const Curve& curve = AllCurves()[value];
    EXPECT_EQ(curve.function(0.0f), 0.0f) << curve.name;
    EXPECT_EQ(curve.function(1.0f), 1.0f) << curve.name;
  }
}

TEST(EasyTypeTest, KnownValues) {
  struct Case {
    float (*function)(float);
    float t;
    float expected;
  };
  // The expected values are exact in binary, so plain equality works. For EaseInOutQuart at 0.25,
  // 8 * 0.25^4 = 0.03125, and at 0.75 symmetry gives 1 - 0.03125 = 0.96875.
  const Case cases[] = {
      // The in-out curves take their second formula at exactly 0.5.
      {EasyType::EaseInOutQuad, 0.5f, 0.5f},
      {EasyType::EaseInOutCubic, 0.5f, 0.5f},
      {EasyType::EaseInOutQuart, 0.5f, 0.5f},
      {EasyType::EaseInOutQuint, 0.5f, 0.5f},
      {EasyType::EaseInOutQuart, 0.25f, 0.03125f},
      {EasyType::EaseInOutQuart, 0.75f, 0.96875f},
      {EasyType::EaseOutQuad, 0.5f, 0.75f},
      {EasyType::EaseInOutQuad, 0.25f, 0.125f},
      {EasyType::EaseOutCubic, 0.5f, 0.875f},
      // No clamping, neither of t nor of the result.
      {EasyType::EaseOutQuad, 2.0f, 0.0f},
      {EasyType::EaseInQuad, -1.0f, 1.0f},
      {EasyType::EaseInCubic, 2.0f, 8.0f},
      {EasyType::Liner, -3.5f, -3.5f},
      // Elastic ends where the formula is defined.
      {EasyType::EaseInElastic, 1.0f, 1.0f},
      {EasyType::EaseOutElastic, 0.0f, 0.0f},
      {EasyType::EaseInOutElastic, 0.0f, 0.0f},
      {EasyType::EaseInOutElastic, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.function(c.t), c.expected) << "t = " << c.t;
  }
}

// At their 0/0 points the elastic curves return the limits they tend to, so they stay continuous.
TEST(EasyTypeTest, ElasticCurvesAreFiniteAndContinuousAtTheirSingularPoints) {
  struct Case {
    float (*function)(float);
    float singular;
    float limit;
  };
  const Case cases[] = {
      {EasyType::EaseInElastic, 0.0f, 0.0f},
      {EasyType::EaseOutElastic, 1.0f, 1.0f},
      {EasyType::EaseInOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.function(c.singular), c.limit) << "t = " << c.singular;
    // Steps to both sides of the point, so a returned limit that did not meet the curve around it
    // would fail. For the points 0 and 1 one neighbour lies outside 0..1.
    for (const float offset : {-1e-4f, 1e-4f}) {
      const float nearby = c.function(c.singular + offset);
      EXPECT_TRUE(std::isfinite(nearby));
      EXPECT_NEAR(nearby, c.limit, 1e-3f) << "t = " << c.singular + offset;
    }
  }
}

TEST(EasyTypeTest, MatchedLerpTypeOutsideTheEnumerationReturnsT) {
  // 16 is the first value after the last member, -1 the one before the first.
  for (const int value : {16, -1, 99}) {
    for (const float t : {-2.0f, 0.0f, 0.3f, 1.0f, 5.0f}) {
      EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(value), t), t) << value;
    }
  }
}

}  // namespace
}  // namespace brelloq
