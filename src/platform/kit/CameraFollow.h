#pragma once
// Keeps the camera on a target: eases toward the target's position plus an offset and stays inside
// the bounds. Scripts switch it off (enabled) while they steer the camera themselves.
#include <string>

#include "platform/core/Script.h"

namespace pf {

class CameraFollow : public Script {
 public:
  Ref<GameObject> target;
  // While `target` is empty, the first active object with this tag becomes the target, so the
  // camera finds a vehicle that is created after the scene is built.
  std::string targetTag = "Player";
  Vec2 offset{3, 1};
  float smoothing = 5;  // fraction of the distance closed per second
  Vec2 boundsMin{-1e6f, -1e6f};
  Vec2 boundsMax{1e6f, 1e6f};

  // Starts on the target, so a level does not open with the camera gliding in.
  void start() override;
  void lateUpdate() override;
  // Puts the camera on its goal at once.
  void snap();

 private:
  bool findTarget();
  Vec2 goal() const;
};

}  // namespace pf
