/*
 * Turns a time into values and writes them to the objects the tracks name. sample() takes the
 * tracks in order, finds each target, reads the value with steppedAt or valueAt and hands it to
 * apply, so a later track on the same property wins. Both lookups are binary searches and need the
 * keys in time order.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pf {
namespace {

// The key in force at `time` for properties that do not blend.
Vec3 steppedAt(const std::vector<Keyframe>& keys, float time) {
  // Finds the first key later than `time`; the one before it is in force, so a key takes effect
  // exactly at its own time. Before the first key, the first one holds. The caller must pass at
  // least one key.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  return after == keys.begin() ? keys.front().value : std::prev(after)->value;
}

// Linear between keys, clamped to the first and last.
Vec3 valueAt(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last key, so both neighbours
  // exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = std::prev(next);
  float span = next->time - prev->time;
  // Keys at 1 and 3 with values 0 and 10 give, at 1.5, a fraction of 0.25 and so 2.5.
  return span <= 0 ? next->value : lerp(prev->value, next->value, (time - prev->time) / span);
}

bool sameRotation(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

void apply(GameObject& target, AnimatedProperty property, Vec3 v) {
  Transform& t = target.transform();
  // Unchanged values are not written, so that still parts do not count as moved.
  switch (property) {
    case AnimatedProperty::Position:
      if (!(t.localPosition() == v)) t.setLocalPosition(v);
      break;
    case AnimatedProperty::Rotation:
      // Angles were blended as plain numbers before this conversion, so keys of 0 and 360 make a
      // full turn.
      if (Quat q = Quat::euler(v); !sameRotation(q, t.localRotation())) t.setLocalRotation(q);
      break;
    case AnimatedProperty::Scale:
      if (!(t.localScale() == v)) t.setLocalScale(v);
      break;
    case AnimatedProperty::Active:
      target.setActive(v.x != 0);
      break;
  }
}

}  // namespace

// Reads only the last key of each track, relying on their time order; a clip without keys has
// length 0.
float AnimationClip::length() const {
  float len = 0;
  for (auto& track : tracks)
    if (!track.keys.empty()) len = std::max(len, track.keys.back().time);
  return len;
}

void AnimationClip::sample(GameObject& root, float time) const {
  for (auto& track : tracks) {
    if (track.keys.empty()) continue;
    // Looked up by path at each sample, so a clip holds no pointers to objects and follows changes
    // in the hierarchy.
    Ref<GameObject> target = track.path.empty() ? Ref<GameObject>(&root) : root.findChild(track.path);
    if (!target) continue;
    Vec3 v = track.property == AnimatedProperty::Active ? steppedAt(track.keys, time) : valueAt(track.keys, time);
    apply(*target, track.property, v);
  }
}

}  // namespace pf
