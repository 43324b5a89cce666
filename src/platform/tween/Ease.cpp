/*
 * Maps a curve and a progress value to an eased fraction using pure functions with no state. Most
 * families are written once, rising slowly from 0, and `out` and `inOut` reflect that form; bounce
 * is written the other way round and reflected back. Callers enter through `eased`, whose clamp
 * the formulas need: past 1, `circIn` would take the root of a negative number and `spring` a
 * fractional power of one.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace pf {
namespace {

using Curve = float (*)(float);

// Each family is written as its "in" form; "out" and "in-out" are its mirror images.
float quadIn(float t) { return t * t; }
float cubicIn(float t) { return t * t * t; }
float quartIn(float t) { return t * t * t * t; }
float quintIn(float t) { return t * t * t * t * t; }
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
// 2^-10 is not 0, so the start is set by hand; at t = 0.5 the result is 2^-5 = 0.03125.
float expoIn(float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }
float circIn(float t) { return 1 - std::sqrt(1 - t * t); }

// Negative while t < s / (s + 1), about 0.63 for s = 1.70158, where it dips some 10% below the
// start.
float back(float t, float s) { return t * t * ((s + 1) * t - s); }
float backIn(float t) { return back(t, 1.70158f); }
// `inOut` halves the curve, so a larger s keeps the dip near 10%.
float backInForInOut(float t) { return back(t, 1.70158f * 1.525f); }

// Amplitude 1, so the phase shift is a quarter period.
float elastic(float t, float period) {
  // The formula only comes close to 0 and 1 at the ends.
  if (t == 0 || t == 1) return t;
  float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}
float elasticIn(float t) { return elastic(t, 0.3f); }
float elasticInForInOut(float t) { return elastic(t, 0.45f); }

// Four parabolas of equal curvature; t = 0.5 falls in the second: 7.5625 * 0.04545^2 + 0.75 =
// 0.7656.
float bounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return k * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return k * t * t + 0.9375f; }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float out(Curve in, float t) { return 1 - in(1 - t); }
// The halves meet at 0.5 because in(1) is 1; quadIn gives 0.125 at t = 0.25 and 0.875 at 0.75.
float inOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float spring(float t) {
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

float punch(float t) {
  if (t == 0 || t == 1) return 0;
  return std::exp2(-10 * t) * std::sin(t * 2 * kPi / 0.3f);
}

}  // namespace

float eased(Ease curve, float t) {
  t = clamp01(t);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::Spring: return spring(t);
    case Ease::Punch: return punch(t);
    case Ease::InQuad: return quadIn(t);
    case Ease::OutQuad: return out(quadIn, t);
    case Ease::InOutQuad: return inOut(quadIn, t);
    case Ease::InCubic: return cubicIn(t);
    case Ease::OutCubic: return out(cubicIn, t);
    case Ease::InOutCubic: return inOut(cubicIn, t);
    case Ease::InQuart: return quartIn(t);
    case Ease::OutQuart: return out(quartIn, t);
    case Ease::InOutQuart: return inOut(quartIn, t);
    case Ease::InQuint: return quintIn(t);
    case Ease::OutQuint: return out(quintIn, t);
    case Ease::InOutQuint: return inOut(quintIn, t);
    case Ease::InSine: return sineIn(t);
    case Ease::OutSine: return out(sineIn, t);
    case Ease::InOutSine: return inOut(sineIn, t);
    case Ease::InExpo: return expoIn(t);
    case Ease::OutExpo: return out(expoIn, t);
    case Ease::InOutExpo: return inOut(expoIn, t);
    case Ease::InCirc: return circIn(t);
    case Ease::OutCirc: return out(circIn, t);
    case Ease::InOutCirc: return inOut(circIn, t);
    case Ease::InBounce: return bounceIn(t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return inOut(bounceIn, t);
    case Ease::InBack: return backIn(t);
    case Ease::OutBack: return out(backIn, t);
    case Ease::InOutBack: return inOut(backInForInOut, t);
    case Ease::InElastic: return elasticIn(t);
    case Ease::OutElastic: return out(elasticIn, t);
    case Ease::InOutElastic: return inOut(elasticInForInOut, t);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

}  // namespace pf
