#pragma once

#include "common/easing/LerpType.h"

namespace brelloq {

// Easing curves: progress t (0 at the start of a motion, 1 at its end) to eased progress.
// Nothing is clamped: a t outside [0, 1] goes through the formula as it is.
class EasyType {
 public:
  EasyType() = delete;

  static float Liner(float t);
  static float EaseInQuad(float t);
  static float EaseOutQuad(float t);
  static float EaseInOutQuad(float t);
  static float EaseInCubic(float t);
  static float EaseOutCubic(float t);
  static float EaseInOutCubic(float t);
  static float EaseInQuart(float t);
  static float EaseOutQuart(float t);
  static float EaseInOutQuart(float t);
  static float EaseInQuint(float t);
  static float EaseOutQuint(float t);
  static float EaseInOutQuint(float t);
  // The elastic curves divide by zero at one point each (t = 0, t = 1 and t = 0.5); there they
  // return their limits 0, 1 and 0.5.
  static float EaseInElastic(float t);
  static float EaseOutElastic(float t);
  static float EaseInOutElastic(float t);

  // The curve of `lerpType` at t; Liner and any value outside the enumeration return t.
  static float MatchedLerpType(LerpType lerpType, float t);
};

}  // namespace brelloq
