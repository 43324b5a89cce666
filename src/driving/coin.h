#pragma once
// A coin on the track: once the vehicle is less than 4 units behind it (or past it), it flies into
// the vehicle, rings and is counted.
#include "platform/core/Script.h"

class coin : public pf::Script {
 public:
  pf::Ref<pf::GameObject> truck;
  bool isDone = false;

  void start() override;
  void update() override;

 private:
  void collect();
};
