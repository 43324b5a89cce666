#pragma once
// The title page: play, race, the two store links, and the tractor that drives in after 7 s.
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"

class MainPage : public pf::Script {
 public:
  pf::Ref<pf::GameObject> Tractor2;
  pf::Ref<pf::ParticleSystem> playParticles;

  void start() override;
  void PlayButton();
  void Race();
  void RateUs();
  void MoreGame();

 private:
  pf::Sequence ShowTractor();
  pf::Sequence LoadSelection();
};

// The race the title's race button starts; its finish opens the first map area.
void startRace();
