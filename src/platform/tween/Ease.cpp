/*
 * Turns an elapsed fraction into an eased one. EaseValue settles both ends first and then picks a
 * curve, so the helpers only see t strictly between 0 and 1. In-out curves squeeze an accelerating
 * half and a decelerating half into one run, meeting at 0.5. The functions keep no state, so a
 * result depends on nothing but the ease and t.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Back: how far the curve swings past its ends (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic: one wobble every 0.3 of the time (0.45 for the in-out curve).
constexpr float kElasticTurn = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutTurn = 2.0f * kPi / 4.5f;
// Bounce: four bounces, each a parabola; the first reaches the ground at 1 / 2.75.
constexpr float kBounceScale = 7.5625f;
// kBounceScale is this value squared (2.75 * 2.75 = 7.5625), which is what makes the first
// parabola reach 1 at t = 1 / 2.75. Changing one without the other breaks the joins between
// bounces.
constexpr float kBounceSpan = 2.75f;
// Flash: how many times the value drops back to 0 before it settles on 1.
constexpr int kFlashCount = 3;

float Power(float x, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float PowerIn(float t, int n) { return Power(t, n); }
float PowerOut(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// The factor 2^(n - 1) brings the first half to 0.5 at t = 0.5, where the second half takes over.
// For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives the mirrored 0.9375.
float PowerInOut(float t, int n) {
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

// Starts at 2^-10, about 0.001, rather than 0; EaseValue's early return supplies the exact 0.
float ExpoIn(float t) { return std::pow(2.0f, 10.0f * t - 10.0f); }
float ExpoOut(float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }
float ExpoInOut(float t) {
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
}

// A quarter circle. Beyond t = 1 the root would be of a negative number and give NaN, so t has to
// stay in range.
float CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float CircOut(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float CircInOut(float t) {
  float u = 2.0f * t;
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                  : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

// Dips to about -0.1 near t = 0.42 before rising to 1, so the eased value briefly moves away from
// its target.
float BackIn(float t) { return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t; }
float BackOut(float t) {
  float u = t - 1.0f;
  return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
float BackInOut(float t) {
  constexpr float c = kBackInOutOvershoot;
  float u = 2.0f * t;
  // With u = 1 this gives ((c + 1) - c) / 2 = 0.5 whatever the overshoot, and the other half
  // agrees with v = -1.
  if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) / 2.0f;
  float v = u - 2.0f;
  return (v * v * ((c + 1.0f) * v + c) + 2.0f) / 2.0f;
}

// The phase offset 10.75 puts the sine at -1 when t = 1, so the curve ends on a peak of exactly
// its envelope, 1.
float ElasticIn(float t) { return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticTurn); }
float ElasticOut(float t) { return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticTurn) + 1.0f; }
float ElasticInOut(float t) {
  float s = std::sin((20.0f * t - 11.125f) * kElasticInOutTurn);
  return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * s / 2.0f : std::pow(2.0f, 10.0f - 20.0f * t) * s / 2.0f + 1.0f;
}

float BounceOut(float t) {
  if (t < 1.0f / kBounceSpan) return kBounceScale * t * t;
  if (t < 2.0f / kBounceSpan) {
    t -= 1.5f / kBounceSpan;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceScale * t * t + 0.984375f;
}
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) {
  return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

// The flashing eases swing between 0 and a rising ceiling: an odd number of half
// waves makes the swing end on its top, and the ceiling reaches 1 at the end.
float FlashSwing(float t) { return (1.0f - std::cos(static_cast<float>(2 * kFlashCount + 1) * kPi * t)) / 2.0f; }

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN lands here too
  // Returning the ends directly keeps them exact where a formula only comes close, as in
  // ExpoOut(1) = 0.999.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(kPi * t)) / 2.0f;
    case Ease::InQuad: return PowerIn(t, 2);
    case Ease::OutQuad: return PowerOut(t, 2);
    case Ease::InOutQuad: return PowerInOut(t, 2);
    case Ease::InCubic: return PowerIn(t, 3);
    case Ease::OutCubic: return PowerOut(t, 3);
    case Ease::InOutCubic: return PowerInOut(t, 3);
    case Ease::InQuart: return PowerIn(t, 4);
    case Ease::OutQuart: return PowerOut(t, 4);
    case Ease::InOutQuart: return PowerInOut(t, 4);
    case Ease::InQuint: return PowerIn(t, 5);
    case Ease::OutQuint: return PowerOut(t, 5);
    case Ease::InOutQuint: return PowerInOut(t, 5);
    case Ease::InExpo: return ExpoIn(t);
    case Ease::OutExpo: return ExpoOut(t);
    case Ease::InOutExpo: return ExpoInOut(t);
    case Ease::InCirc: return CircIn(t);
    case Ease::OutCirc: return CircOut(t);
    case Ease::InOutCirc: return CircInOut(t);
    case Ease::InBack: return BackIn(t);
    case Ease::OutBack: return BackOut(t);
    case Ease::InOutBack: return BackInOut(t);
    case Ease::InElastic: return ElasticIn(t);
    case Ease::OutElastic: return ElasticOut(t);
    case Ease::InOutElastic: return ElasticInOut(t);
    case Ease::InBounce: return BounceIn(t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return BounceInOut(t);
    // The three flashes differ only in their ceiling. At t = 3/7, a top of the swing, they give
    // about 0.43, 0.18 and 0.67.
    case Ease::Flash: return t * FlashSwing(t);
    case Ease::InFlash: return t * t * FlashSwing(t);
    case Ease::OutFlash: return (1.0f - (1.0f - t) * (1.0f - t)) * FlashSwing(t);
  }
  // A value outside the enumerators falls back to linear.
  return t;
}

}  // namespace platform
