#pragma once
// An eye that looks toward the held pointer and glides back to rest when it is let go.
#include "platform/core/Script.h"

class EyeMovement : public pf::Script {
 public:
  void awake() override;
  void update() override;

 private:
  pf::Vec3 startPosition_{};
  pf::Vec3 lastPointer_{};
  float x_ = 0, y_ = 0;
};
