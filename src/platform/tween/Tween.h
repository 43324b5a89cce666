#pragma once
// What scripts call to animate objects:
//
//   Tween::moveTo(obj, {2, 1, 0}).time(0.5f).ease(Ease::OutBounce).local();
//   Tween::valueTo(obj, bar->value(), 1, this, &Panel::onScroll).time(1).ease(Ease::Linear);
//
// Each call returns a request; it is handed to the tween service when the statement ends. Defaults:
// 1 s, easeOutExpo, no loop, world coordinates. Punches and shakes have their own shape (punch
// swings around the start and settles; shake jitters within the amount, less and less) so they do
// not use the ease curve, and both end where they started.
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSpec.h"
#include "platform/tween/TweenSystem.h"

namespace pf {

class TweenRequest {
 public:
  explicit TweenRequest(TweenSpec wanted) : spec_(std::move(wanted)), exceptionsAtStart_(std::uncaught_exceptions()) {}
  TweenRequest(const TweenRequest&) = delete;
  TweenRequest& operator=(const TweenRequest&) = delete;
  ~TweenRequest();

  TweenRequest& time(float seconds) {
    spec_.duration = seconds;
    return *this;
  }
  TweenRequest& ease(Ease curve) {
    spec_.ease = curve;
    return *this;
  }
  TweenRequest& loop(LoopType type) {
    spec_.loop = type;
    return *this;
  }
  // Position and rotation relative to the parent (scale is always local).
  TweenRequest& local(bool on = true) {
    spec_.local = on;
    return *this;
  }

 private:
  TweenSpec spec_;
  int exceptionsAtStart_;
};

class Tween {
 public:
  // Each throws MissingReference when `obj` is empty.
  static TweenRequest moveTo(Ref<GameObject> obj, Vec3 position) { return TweenRequest(describe(obj, TweenKind::Move, position)); }
  static TweenRequest scaleTo(Ref<GameObject> obj, Vec3 scale) { return TweenRequest(describe(obj, TweenKind::Scale, scale)); }
  // Euler degrees; each axis turns the shorter way round.
  static TweenRequest rotateTo(Ref<GameObject> obj, Vec3 degrees) { return TweenRequest(describe(obj, TweenKind::Rotate, degrees)); }
  static TweenRequest punchPosition(Ref<GameObject> obj, Vec3 amount) {
    return TweenRequest(describe(obj, TweenKind::PunchPosition, amount));
  }
  static TweenRequest punchScale(Ref<GameObject> obj, Vec3 amount) { return TweenRequest(describe(obj, TweenKind::PunchScale, amount)); }
  static TweenRequest punchRotation(Ref<GameObject> obj, Vec3 degrees) {
    return TweenRequest(describe(obj, TweenKind::PunchRotation, degrees));
  }
  static TweenRequest shakePosition(Ref<GameObject> obj, Vec3 amount) {
    return TweenRequest(describe(obj, TweenKind::ShakePosition, amount));
  }
  static TweenRequest shakeScale(Ref<GameObject> obj, Vec3 amount) { return TweenRequest(describe(obj, TweenKind::ShakeScale, amount)); }
  static TweenRequest shakeRotation(Ref<GameObject> obj, Vec3 degrees) {
    return TweenRequest(describe(obj, TweenKind::ShakeRotation, degrees));
  }
  // The alpha of every sprite renderer and UI image of `obj` and its children, hidden ones too.
  static TweenRequest fadeTo(Ref<GameObject> obj, float alpha) { return TweenRequest(describe(obj, TweenKind::Fade, {alpha, 0, 0})); }
  // Runs a number from `from` to `to`, calling `target->*onValue` with each value (the last is `to`).
  // The tween belongs to `obj`; it ends early if `target` is destroyed or its callback fails.
  template <class C, class M>
  static TweenRequest valueTo(Ref<GameObject> obj, float from, float to, C* target, void (M::*onValue)(float)) {
    if (!target) throw MissingReference("tween callback target not set");
    TweenSpec s = describe(obj, TweenKind::Value, {to, 0, 0});
    s.startNumber = from;
    s.onValue = ValueCallback(static_cast<M*>(target), onValue);
    return TweenRequest(std::move(s));
  }

  // All tweens of `obj` (not of its children).
  static void stop(Ref<GameObject> obj);
  static void pause(Ref<GameObject> obj);
  static void resume(Ref<GameObject> obj);
  static TweenState state(Ref<GameObject> obj, TweenKind kind);

 private:
  static TweenSpec describe(Ref<GameObject> obj, TweenKind kind, Vec3 target);
  static TweenSystem& service();
};

}  // namespace pf
