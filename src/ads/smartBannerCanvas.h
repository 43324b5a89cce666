#pragma once
// The promotion canvas: one for the whole run. It moves its two promotion panels (the first child
// of each of its first two children) on or off screen by the active scene, and keeps them off
// screen while the internet is not reachable.
#include "platform/core/Script.h"

class smartBannerCanvas : public pf::Script {
 public:
  static pf::Ref<smartBannerCanvas> Instance;

  void awake() override;
  void update() override;

 private:
  bool offline_ = false;
};
