#pragma once
// Moves the lips now and then, on real time, as if talking.
#include "platform/core/Script.h"

class LipsAnim : public pf::Script {
 public:
  pf::Ref<pf::GameObject> Lips;

  void start() override;

 private:
  pf::Sequence Talk();
};
