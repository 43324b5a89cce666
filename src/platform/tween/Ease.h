#pragma once
// Ease curves: the usual easing equations, normalised to map progress t in [0, 1] to a fraction of
// the way from start to end (0 at t = 0 and 1 at t = 1; back and elastic overshoot on the way).
// Punch is the exception: a decaying wobble that starts and ends at 0.
namespace pf {

enum class Ease {
  Linear, Spring, Punch,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
};

// The curve's value at t; t is clamped to [0, 1].
float eased(Ease curve, float t);

}  // namespace pf
