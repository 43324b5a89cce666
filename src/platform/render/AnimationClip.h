#pragma once
// A keyframed clip: tracks that set the local position, rotation (Euler degrees), scale or active
// flag of the animated object or of a descendant named by its child path ("Arm/Hook").
// Values between keys are interpolated linearly; the active flag holds the last key's value.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pf {

class GameObject;

enum class AnimatedProperty { Position, Rotation, Scale, Active };

struct Keyframe {
  float time;
  Vec3 value;  // Active: x != 0 means active
};

struct AnimationTrack {
  std::string path;  // empty: the animated object itself
  AnimatedProperty property;
  std::vector<Keyframe> keys;  // in time order
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationTrack> tracks;
  bool loop = false;

  // The time of the last key of any track.
  float length() const;
  // Sets every track's value at `time` on `root` and its descendants. A track whose path names no
  // descendant is skipped.
  void sample(GameObject& root, float time) const;
};

}  // namespace pf
