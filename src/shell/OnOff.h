#pragma once
// Shows a set of objects while the pointer holds this object down.
#include <vector>

#include "platform/core/Script.h"

class OnOff : public pf::Script {
 public:
  std::vector<pf::Ref<pf::GameObject>> Hand;  // entries may be empty

  void pointerDown() override;
  void pointerUp() override;

 private:
  void showHand(bool on);
};
