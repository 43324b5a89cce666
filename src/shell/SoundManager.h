#pragma once
// The scene's shared sound effects, one audio source per named slot, reached through Instance.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"

class SoundManager : public pf::Script {
 public:
  static pf::Ref<SoundManager> Instance;

  pf::Ref<pf::AudioSource> DropSound, ToolDoneSound, CleaningSound, ShowerSound, RollerSound, SpraySound,
      wrenchSound, AirSound, DragSound, TouchSound, petrolSound, jumpSound, CoinSound, startSound, BallonSound,
      spraySound, SoapSound, CompletionSound, MachineSound;
  std::vector<pf::Ref<pf::AudioSource>> RandomSounds;  // cheers, one played at a time

  void awake() override;
  // Plays one of RandomSounds, chosen at random; nothing when the scene gave none.
  void PlayRandomSounds();
};
