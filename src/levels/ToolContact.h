#pragma once
// What a repair tool touches, reported to the repair manager with the touched object: the
// plucker takes a wood piece ("plucker") or drops it in the bin ("busy"), the dent machine
// presses a dent, the paint tool paints a mask, the wrench reaches the first nut, the new tyre
// the hub, and the shiner reports every physics step it rubs the scratch area.
#include "platform/core/Script.h"

class ToolContact : public pf::Script {
 public:
  enum class Tool { Plucker, DentMachine, PaintTool, Wrench, NewTyre, Shiner };
  Tool tool = Tool::Plucker;

  void triggerEnter(pf::Collider2D& other) override;
  void triggerStay(pf::Collider2D& other) override;

 private:
  void plucker(pf::Ref<pf::GameObject> other);
};
