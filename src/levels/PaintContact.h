#pragma once
// Reports what a decoration tool touches to the decoration screen: a paint tool the paint masks
// (tagged "ColorMask"), a wheel item the vehicle's wheels (tagged "Wheel"). A paint tool's own
// effect, if it has one, puffs at every mask it paints.
#include "platform/core/Script.h"

class PaintContact : public pf::Script {
 public:
  bool wheelItem = false;  // reports wheels instead of masks

  void triggerEnter(pf::Collider2D& other) override;
};
