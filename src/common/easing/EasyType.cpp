/*
 * Turns linear progress into eased progress, one closed formula per curve, with MatchedLerpType
 * picking the curve from an enum value. The functions keep no state, so they can be called in any
 * order. The ease-in polynomials are powers of t, and the ease-out ones are the same curves turned
 * half round, so they end at 1. Each in-out polynomial joins a scaled half of both at t = 0.5.
 */
#include "common/easing/EasyType.h"

#include <cmath>

namespace brelloq {

namespace {

// The elastic curves take the sine in double precision of a single-precision argument, multiply
// (and add) in double, and round the result once to single precision.
double Sine(float radians) { return std::sin(static_cast<double>(radians)); }

}  // namespace

float EasyType::Liner(float t) { return t; }

float EasyType::EaseInQuad(float t) { return t * t; }

float EasyType::EaseOutQuad(float t) { return (2.0f - t) * t; }

// Both halves give 0.5 at t = 0.5, so there is no jump; at t = 0.75 the second gives 2.5 * 0.75 -
// 1 = 0.875.
float EasyType::EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f; }

float EasyType::EaseInCubic(float t) { return t * t * t; }

float EasyType::EaseOutCubic(float t) {
  const float u = t - 1.0f;
  return 1.0f + u * u * u;
}

float EasyType::EaseInOutCubic(float t) {
  // The second half is 1 + 4(t - 1)^3 with the 4 split into two factors of 2; regrouping the
  // product may change the last bits of the result.
  return t < 0.5f ? 4.0f * t * t * t : 1.0f + (2.0f * t - 2.0f) * (t - 1.0f) * (2.0f * t - 2.0f);
}

float EasyType::EaseInQuart(float t) { return t * t * t * t; }

float EasyType::EaseOutQuart(float t) {
  const float u = t - 1.0f;
  // An even power of u is positive, so it is subtracted here, where the cubic and quintic curves
  // add theirs.
  return 1.0f - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
  const float u = t - 1.0f;
  return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
}

float EasyType::EaseInQuint(float t) { return t * t * t * t * t; }

float EasyType::EaseOutQuint(float t) {
  const float u = t - 1.0f;
  return 1.0f + u * u * u * u * u;
}

float EasyType::EaseInOutQuint(float t) {
  const float u = t - 1.0f;
  return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f + 16.0f * u * u * u * u * u;
}

float EasyType::EaseInElastic(float t) {
  if (t == 0.0f) return 0.0f;
  // The factor reaches 0 at t = 1, so the curve ends at exactly 1; near t = 0 the product tends to
  // -1, which cancels the added 1.
  const float factor = 0.04f - 0.04f / t;
  return static_cast<float>(1.0 + Sine(25.0f * t) * factor);
}

float EasyType::EaseOutElastic(float t) {
  const float u = t - 1.0f;
  if (u == 0.0f) return 1.0f;
  const float factor = 0.04f * t / u;
  return static_cast<float>(Sine(25.0f * u) * factor);
}

float EasyType::EaseInOutElastic(float t) {
  const float w = t - 0.5f;
  if (w == 0.0f) return 0.5f;
  // The halves need separate formulas: the first swings around 0 and the second around 1, and both
  // tend to 0.5 at the middle.
  if (w < 0.0f) {
    const float factor = 0.01f / w + 0.02f;
    return static_cast<float>(Sine(50.0f * w) * factor);
  }
  const float factor = 0.02f - 0.01f / w;
  return static_cast<float>(1.0 + Sine(50.0f * w) * factor);
}

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
  // There is no default label, so a compiler that checks enum switches can warn when a new
  // LerpType lacks a case.
  switch (lerpType) {
    case LerpType::EaseInQuad: return EaseInQuad(t);
    case LerpType::EaseOutQuad: return EaseOutQuad(t);
    case LerpType::EaseInOutQuad: return EaseInOutQuad(t);
    case LerpType::EaseInCubic: return EaseInCubic(t);
    case LerpType::EaseOutCubic: return EaseOutCubic(t);
    case LerpType::EaseInOutCubic: return EaseInOutCubic(t);
    case LerpType::EaseInQuart: return EaseInQuart(t);
    case LerpType::EaseOutQuart: return EaseOutQuart(t);
    case LerpType::EaseInOutQuart: return EaseInOutQuart(t);
    case LerpType::EaseInQuint: return EaseInQuint(t);
    case LerpType::EaseOutQuint: return EaseOutQuint(t);
    case LerpType::EaseInOutQuint: return EaseInOutQuint(t);
    case LerpType::EaseInElastic: return EaseInElastic(t);
    case LerpType::EaseOutElastic: return EaseOutElastic(t);
    case LerpType::EaseInOutElastic: return EaseInOutElastic(t);
    case LerpType::Liner: break;
  }
  return t;  // Liner, and values outside the enumeration
}

}  // namespace brelloq
