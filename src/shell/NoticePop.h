#pragma once
// A notice that answers the touch that brought it up: the touch sound and a pop as it shows.
#include "platform/core/Script.h"

class NoticePop : public pf::Script {
 public:
  void onEnable() override;
};
