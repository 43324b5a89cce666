#pragma once
// Blinks: shows the closed-eye picture for a moment every two seconds or so.
#include "platform/core/Script.h"

class EyeClose : public pf::Script {
 public:
  pf::Ref<pf::GameObject> closeEye;

  void start() override;

 private:
  pf::Sequence Blink();
};
