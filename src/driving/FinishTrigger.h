#pragma once
// Shows the finish menu when the player's vehicle enters its 3D trigger volume.
#include "platform/core/Script.h"

class FinishTrigger : public pf::Script {
 public:
  pf::Ref<pf::GameObject> finishMenu;

  void triggerEnter3D(pf::BoxCollider& other) override;
};
