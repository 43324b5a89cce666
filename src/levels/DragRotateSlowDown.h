#pragma once
// On the wrench while it sits on a nut: holding the pointer anywhere turns it and the nut.
// Left disabled until the wrench reaches the nuts.
#include "platform/core/Script.h"

class DragRotateSlowDown : public pf::Script {
 public:
  void update() override;
};
