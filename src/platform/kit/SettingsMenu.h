#pragma once
// The driving kit's settings panel, for parents: distance indicator and coin sound on or off,
// screen size, engine and music volume. Every change is written at once.
#include "platform/core/Script.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pf {

class SettingsMenu : public Script {
 public:
  Ref<GameObject> panel;
  Ref<Slider> engineVolume;
  Ref<Slider> musicVolume;
  Ref<Text> distanceState;
  Ref<Text> coinAudioState;
  Ref<Text> resolutionState;

  void start() override;
  void Open();
  void Close();
  void ToggleDistance();
  void ToggleCoinAudio();
  void NextResolution();
  void SetEngineVolume(float v);
  void SetMusicVolume(float v);

 private:
  void refresh();
  static void toggle(const char* key);
};

}  // namespace pf
