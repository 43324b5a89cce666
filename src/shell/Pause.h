#pragma once
// The pause menu of the play scenes: freezes game time and shows the panel.
#include "platform/core/Script.h"

class Pause : public pf::Script {
 public:
  pf::Ref<pf::GameObject> PauseMen;

  void Pausing();
  void Resume();
  void Retry();
  void Exit();
};
