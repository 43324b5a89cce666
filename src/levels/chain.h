#pragma once
// A two-picture flip: its own sprite and its child 0's take turns every 0.1 s of real time, so
// the flip goes on while the game is paused. Shown again, it starts anew with its own sprite.
#include "platform/core/Script.h"

class chain : public pf::Script {
 public:
  bool isStop = false;  // true while the object is hidden

  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void restartFlip();
  void showOwn(bool own);
  pf::Sequence Flip();
};
