#pragma once
// A track of the track selection panel, named by its track number: a press stores it as
// "CurrentLevel" and starts the race a second later.
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"

class CarSelection : public pf::Script {
 public:
  pf::Ref<pf::ParticleSystem> HitEffect;  // played where the track was pressed

  void pointerDown() override;
  void Home();

 private:
  pf::Sequence StartWait();
};
