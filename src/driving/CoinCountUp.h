#pragma once
// The coin total on the level-complete panel: it counts up from 0 each time the panel opens, so the
// panel celebrates the coins instead of dimming the counter behind it.
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

class CoinCountUp : public pf::Script {
 public:
  pf::Ref<pf::Text> counter;

  void onEnable() override;

 private:
  void show(float coins);
};
