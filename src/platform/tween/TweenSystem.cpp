/*
 * Runs the tweens. Each lives in a slot that is linked into a list for its object and queued in
 * `order_`, which `advance` walks once per step. A tween reads its start values on its first
 * active step, then `progress` turns time into curve input and `apply` or `finish` writes the
 * result. Ending a tween only unlinks it and marks it dead; `compact` recycles the slot after the
 * walk, so callbacks may add or end tweens during it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Guard.h"
#include "platform/core/Random.h"
#include "platform/core/Visual.h"

namespace pf {
namespace {

// Summed frame times are rounded; a tween this close to its end has reached it.
constexpr double kTimeSlack = 1e-6;

enum class Channel { Position, Scale, Rotation, Other };

Channel channelOf(TweenKind kind) {
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: return Channel::Position;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: return Channel::Scale;
    case TweenKind::Rotate:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: return Channel::Rotation;
    default: return Channel::Other;
  }
}

// The turn in (-180, 180] that lands on the same angle as `degrees`.
float shortestTurn(float degrees) {
  // fmod keeps the sign, so both sides need folding: -190 becomes 170, and -180 becomes 180.
  float r = std::fmod(degrees, 360.0f);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

Vec3 shortestTurn(Vec3 d) { return {shortestTurn(d.x), shortestTurn(d.y), shortestTurn(d.z)}; }

// Scale has no world form here, so `local` makes no difference to it.
Vec3 readPose(Channel channel, bool local, const Transform& tr) {
  switch (channel) {
    case Channel::Position: return local ? tr.localPosition() : tr.position();
    case Channel::Scale: return tr.localScale();
    case Channel::Rotation: return local ? tr.localEulerAngles() : tr.eulerAngles();
    case Channel::Other: break;
  }
  return {};
}

void setPose(Channel channel, bool local, Transform& tr, Vec3 v) {
  switch (channel) {
    case Channel::Position: local ? tr.setLocalPosition(v) : tr.setPosition(v); break;
    case Channel::Scale: tr.setLocalScale(v); break;
    case Channel::Rotation: local ? tr.setLocalEulerAngles(v) : tr.setEulerAngles(v); break;
    case Channel::Other: break;
  }
}

Vec3 shakeOffset(Vec3 amount, float left) {
  return {amount.x * left * Random::range(-1.0f, 1.0f), amount.y * left * Random::range(-1.0f, 1.0f),
          amount.z * left * Random::range(-1.0f, 1.0f)};
}

}  // namespace

// ---------------------------------------------------------------- requests

void TweenSystem::add(const TweenSpec& wanted) {
  GameObject* obj = wanted.object.get();
  if (!obj) return;
  // At most one tween of a kind runs on an object, so there is at most one to look at.
  for (uint32_t s = headOf(*obj); s != kNone; s = slots_[s].nextOnObject) {
    Active& other = slots_[s];
    if (!other.wanted.sameKind(wanted)) continue;
    // The running tween keeps its progress, so asking for the same thing every frame does not
    // restart it.
    if (other.wanted.sameRequest(wanted)) return;
    // The old tween stops where it is, without its final value; the new one starts from there.
    end(other);
    break;
  }
  Active& t = slots_[newSlot()];
  t.wanted = wanted;
  if (!(t.wanted.duration >= 0)) t.wanted.duration = 0;  // negative or not a number: done at once
  t.elapsed = 0;
  t.live = true;
  // A reused slot still holds the last tween's start, end and fade list; clearing this makes
  // `begin` replace what the new kind uses.
  t.started = false;
  t.paused = false;
  t.objectIndex = obj->handleIndex();
  uint32_t& head = headOf(*obj);
  t.nextOnObject = head;
  head = t.self;
  order_.push_back(t.self);
  ++live_;
}

uint32_t TweenSystem::newSlot() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  slots_.emplace_back();
  slots_.back().self = uint32_t(slots_.size() - 1);
  return slots_.back().self;
}

void TweenSystem::end(Active& t) {
  // A tween can be ended twice: `finish` ends it before the last callback, and `callOnValue` may
  // end it again. A second pass would count `live_` down twice.
  if (!t.live) return;
  t.live = false;
  --live_;
  // Uses the stored index because the object may already be gone. `link` points at the link
  // itself, so the head and later entries are removed the same way.
  uint32_t* link = &headByObject_[t.objectIndex];
  while (*link != kNone && *link != t.self) link = &slots_[*link].nextOnObject;
  if (*link == t.self) *link = t.nextOnObject;
  t.nextOnObject = kNone;
}

uint32_t& TweenSystem::headOf(const GameObject& obj) {
  uint32_t i = obj.handleIndex();
  if (i >= headByObject_.size()) headByObject_.resize(i + 1, kNone);
  return headByObject_[i];
}

// Cannot grow the table, so an index beyond it means no tweens.
uint32_t TweenSystem::headOf(const GameObject& obj) const {
  uint32_t i = obj.handleIndex();
  return i < headByObject_.size() ? headByObject_[i] : kNone;
}

template <class F>
void TweenSystem::forEachOn(const GameObject& obj, F&& fn) {
  for (uint32_t s = headOf(obj); s != kNone;) {
    uint32_t next = slots_[s].nextOnObject;  // `fn` may end this one
    fn(slots_[s]);
    s = next;
  }
}

void TweenSystem::stop(const GameObject& obj) {
  forEachOn(obj, [this](Active& t) { end(t); });
}

void TweenSystem::pause(const GameObject& obj) {
  forEachOn(obj, [](Active& t) { t.paused = true; });
}

void TweenSystem::resume(const GameObject& obj) {
  forEachOn(obj, [](Active& t) { t.paused = false; });
}

// Several number tweens can run on one object; the newest answers for them, since `add` links at
// the head.
TweenState TweenSystem::state(const GameObject& obj, TweenKind kind) const {
  for (uint32_t s = headOf(obj); s != kNone; s = slots_[s].nextOnObject)
    if (slots_[s].wanted.kind == kind) return slots_[s].paused ? TweenState::Paused : TweenState::Running;
  return TweenState::None;
}

// Lists are found by handle index alone, so none may be left behind under this object's index.
void TweenSystem::objectDestroyed(GameObject& obj) { stop(obj); }

// ---------------------------------------------------------------- the tween step

void TweenSystem::advance(float dt, float) {
  // Tweens requested by callbacks during the step join at the end of `order_` and wait for the next.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Active& t = slots_[order_[i]];
    if (t.live) step(t, dt);
  }
  // Must wait for the loop to end: it shifts `order_` and frees slots that the loop still indexes.
  compact();
}

void TweenSystem::step(Active& t, float dt) {
  GameObject* obj = t.wanted.object.get();
  if (!obj) {
    end(t);
    return;
  }
  // No time passes for a paused tween or an inactive object, and one not yet started does not read
  // its start values.
  if (t.paused || !obj->activeInHierarchy()) return;
  if (!t.started) begin(t, *obj);
  // A zero step still fixes the start values above but moves nothing.
  if (dt <= 0) return;
  float curveInput = 0;
  if (progress(t, dt, curveInput))
    apply(t, *obj, curveInput);
  else
    finish(t, *obj);
}

void TweenSystem::begin(Active& t, GameObject& obj) {
  t.started = true;
  const TweenSpec& s = t.wanted;
  switch (s.kind) {
    case TweenKind::Value:
      t.from = {s.startNumber, 0, 0};
      t.to = s.target;
      return;
    case TweenKind::Fade:
      beginFade(t, obj);
      return;
    default: break;
  }
  t.from = readPose(channelOf(s.kind), s.local, obj.transform());
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::Scale: t.to = s.target; break;
    // From 350 to 10 the difference of -340 becomes a turn of 20, so the tween runs to 370 instead
    // of back through 180.
    case TweenKind::Rotate: t.to = t.from + shortestTurn(s.target - t.from); break;
    default: t.to = t.from; break;  // punches and shakes come back to where they started
  }
}

void TweenSystem::beginFade(Active& t, GameObject& obj) {
  // The slot may still list the visuals of an earlier fade.
  t.fades.clear();
  obj.visit([&t](const GameObject& o) {
    for (auto& c : o.components())
      if (auto* v = dynamic_cast<Visual*>(c.get())) t.fades.push_back({Ref<Component>(c.get()), v->color().a});
    return true;
  });
}

// Adds the step and returns false once the tween is over. Only a tween that does not loop, or one
// without a positive duration, gets there; the latter would otherwise divide by zero.
bool TweenSystem::progress(Active& t, float dt, float& curveInput) {
  double d = t.wanted.duration;
  t.elapsed += dt;
  if (t.wanted.loop == LoopType::None || d <= 0) {
    if (t.elapsed + kTimeSlack >= d) return false;
    curveInput = float(t.elapsed / d);
    return true;
  }
  double period = t.wanted.loop == LoopType::PingPong ? 2 * d : d;
  // Subtracting whole periods keeps the phase exact over any number of them; a few rounding
  // nanoseconds below zero are kept rather than dropped, for the same reason.
  if (t.elapsed + kTimeSlack >= period) t.elapsed -= period * std::floor((t.elapsed + kTimeSlack) / period);
  // With PingPong and d = 1, an elapsed time of 1.3 gives phase 1.3 and input 0.7, on the way
  // back. The clamp affects only this reading, not the stored time.
  double phase = std::max(0.0, t.elapsed) / d;
  curveInput = float(phase <= 1 ? phase : 2 - phase);
  return true;
}

void TweenSystem::apply(Active& t, GameObject& obj, float x) {
  const TweenSpec& s = t.wanted;
  Channel channel = channelOf(s.kind);
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::Scale:
    case TweenKind::Rotate: setPose(channel, s.local, obj.transform(), lerp(t.from, t.to, eased(s.ease, x))); break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::PunchRotation:
      // With an amount of 10, x = 0.1 gives 10 * 0.5 * sin(120 degrees), about 4.3 from the start.
      setPose(channel, s.local, obj.transform(), t.from + s.target * eased(Ease::Punch, x));
      break;
    case TweenKind::ShakePosition:
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation:
      // Offsets are taken from the start, not the current pose, so the jitter cannot drift; at x =
      // 0.75 it stays within a quarter of the amount.
      setPose(channel, s.local, obj.transform(), t.from + shakeOffset(s.target, 1 - x));
      break;
    case TweenKind::Value: callOnValue(t, lerp(t.from.x, t.to.x, eased(s.ease, x))); break;
    case TweenKind::Fade: setAlpha(t, eased(s.ease, x)); break;
  }
}

void TweenSystem::finish(Active& t, GameObject& obj) {
  // Ended first, so that a last callback may ask for the same tween again.
  end(t);
  // `t` is still readable, because its slot is not reused before `compact`. The exact end is
  // written here, whatever the last step's curve value was.
  switch (t.wanted.kind) {
    case TweenKind::Value: callOnValue(t, t.to.x); break;
    case TweenKind::Fade: setAlpha(t, 1); break;
    default: setPose(channelOf(t.wanted.kind), t.wanted.local, obj.transform(), t.to); break;
  }
}

void TweenSystem::setAlpha(const Active& t, float fraction) {
  float end = t.wanted.target.x;
  for (const FadeTarget& f : t.fades) {
    Component* c = f.visual.get();
    if (!c) continue;
    // Cannot be null: `beginFade` lists only components that passed this cast.
    auto* v = dynamic_cast<Visual*>(c);
    Color color = v->color();
    // The end value is used as given, free of rounding from `lerp`.
    color.a = fraction == 1 ? end : lerp(f.startAlpha, end, fraction);
    v->setColor(color);
  }
}

void TweenSystem::callOnValue(Active& t, float v) {
  Object* target = t.wanted.onValue.target();
  if (!target) {
    end(t);  // nobody left to tell
    return;
  }
  // Stays false when the callback throws, which is how the failure shows here.
  bool ok = false;
  guard(*target, "tween value callback", [&] {
    t.wanted.onValue.call(*target, v);
    ok = true;
  });
  if (!ok) end(t);  // one error line, not one per frame
}

// Keeps the live tweens in the order they were requested. Each ended slot leaves `order_` as it
// enters `free_`, so a reused slot is never queued twice.
void TweenSystem::compact() {
  size_t kept = 0;
  for (uint32_t s : order_) {
    if (slots_[s].live)
      order_[kept++] = s;
    else
      free_.push_back(s);
  }
  order_.resize(kept);
}

}  // namespace pf
