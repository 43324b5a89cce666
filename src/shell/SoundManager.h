#pragma once
// The scene's shared sound effects, one audio source per named slot, reached through Instance.
#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"

class SoundManager : public pf::Script {
 public:
  static pf::Ref<SoundManager> Instance;

  pf::Ref<pf::AudioSource> DropSound, ToolDoneSound, CleaningSound, ShowerSound, RollerSound, SpraySound,
      wrenchSound, AirSound, DragSound, TouchSound, petrolSound, jumpSound, CoinSound, startSound, BallonSound,
      spraySound, SoapSound, CompletionSound, MachineSound;

  void awake() override;
};
