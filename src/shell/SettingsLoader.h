#pragma once
// Applies the stored settings when its scene starts, reloads the scene once on entry, and keeps
// one background music object alive across scene loads.
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"

class SettingsLoader : public pf::Script {
 public:
  pf::Ref<pf::GameObject> distanceSlider;
  pf::Ref<pf::AudioSource> coinAudio;
  pf::Template musicTemplate;

  void start() override;
  // Applies the stored settings now (sound volumes, screen size, distance, coin sound), without
  // the reload: the settings panel calls it after every change.
  void Apply();

 private:
  pf::Sequence ApplySettings();
  void applyShown();
  static void applyMusicVolume();
  static void applyResolution(int setting);
  static void applyEngineVolume();
};
