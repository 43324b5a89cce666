/*
 * Seeds the stored settings while the FirstRun key reads 0, then sets it to 1, so later runs leave
 * the player's own choices alone.
 */
#include "platform/kit/FirstRun.h"

#include "platform/prefs/PlayerPrefs.h"

namespace pf {

void KitSettings::writeDefaults() {
  PlayerPrefs::setInt(kShowDistance, kOn);
  PlayerPrefs::setInt(kCoinAudio, kOn);
  PlayerPrefs::setInt(kResolution, 2);
  PlayerPrefs::setFloat(kEngineVolume, 0.74f);
  PlayerPrefs::setFloat(kMusicVolume, 1.0f);
  PlayerPrefs::setInt(kQuality, 2);
}

void FirstRun::awake() {
  if (PlayerPrefs::getInt("FirstRun") != 0) return;
  KitSettings::writeDefaults();
  PlayerPrefs::setInt("FirstRun", 1);
}

}  // namespace pf
