#pragma once
// The driving kit's settings panel, for parents: distance indicator and coin sound on or off,
// screen size, engine and music volume. Every change is written at once.
#include <functional>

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
  std::function<void()> changed;  // called after every change, so that it takes effect at once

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
  void notifyChanged();
  static void toggle(const char* key);
};

}  // namespace pf
