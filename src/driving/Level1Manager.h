#pragma once
// The mud run's manager: every mud contact makes the vehicle's mud overlay more opaque; half muddy
// brings a cheer, fully muddy completes the level. Its buttons lead on to the washing level.
#include <vector>

#include "driving/MenuHold.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"

class Level1Manager : public pf::Script {
 public:
  static pf::Ref<Level1Manager> Instance;

  pf::Ref<pf::GameObject> mudParent;  // the body's last child; a mud sprite per child
  pf::Color cl;
  std::vector<pf::Ref<pf::AudioSource>> RandomSounds;
  pf::Ref<pf::AudioSource> MudSound;
  pf::Ref<pf::ParticleSystem> FullScreenEffect;
  pf::Ref<pf::GameObject> LevelUP;
  bool issound = false;

  void start() override;
  void update() override;

  void MudCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void Home();
  void Replay();
  void NextLevel();

 private:
  MenuHold menus_;
  void thickenMud();
  float mudAlpha() const;
  void complete();
};
