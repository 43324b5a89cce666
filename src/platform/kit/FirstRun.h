#pragma once
// The driving kit's first-run routine: on a fresh install it writes the default settings, so the
// game starts with sound, the distance indicator and a full-HD screen. Runs in awake, before any
// script reads the settings in start.
#include "platform/core/Script.h"

namespace pf {

class FirstRun : public Script {
 public:
  void awake() override;
};

// The settings the kit's settings menu writes, with their first-run values.
struct KitSettings {
  static constexpr const char* kShowDistance = "ShowDistance";
  static constexpr const char* kCoinAudio = "CoinAudio";
  static constexpr const char* kResolution = "Resolution";
  static constexpr const char* kEngineVolume = "EngineVolume";
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kQuality = "Quality";
  static constexpr int kOn = 3, kOff = 0;
  static void writeDefaults();
};

}  // namespace pf
