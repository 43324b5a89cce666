#pragma once
// Spins its object about its own z axis, a fixed angle per physics step.
#include "platform/core/Script.h"

class Rotate : public pf::Script {
 public:
  float speed = 1;  // degrees per physics step

  void fixedUpdate() override;
};
