/*
 * Shows the stored settings in the panel and writes each change straight to PlayerPrefs. No
 * setting is cached here: the toggles and the resolution step read the stored value, write the
 * next one, then redraw the labels and call the callback. Slider positions are loaded only when
 * the menu starts or opens.
 */
#include "platform/kit/SettingsMenu.h"

#include <iterator>

#include "platform/kit/FirstRun.h"
#include "platform/prefs/PlayerPrefs.h"

namespace pf {
namespace {
// The stored resolution is an index into this list, so reordering it changes what saved settings
// mean.
const char* const kResolutionNames[] = {"900 x 506", "1280 x 720", "1920 x 1080"};

const char* onOff(const char* key) { return PlayerPrefs::getInt(key) == KitSettings::kOn ? "On" : "Off"; }

template <size_t N>
const char* nameOf(const char* const (&names)[N], int value) {
  return value >= 0 && size_t(value) < N ? names[value] : "Custom";
}
}  // namespace

void SettingsMenu::start() {
  refresh();
  if (engineVolume) engineVolume->setValueWithoutNotify(PlayerPrefs::getFloat(KitSettings::kEngineVolume));
  if (musicVolume) musicVolume->setValueWithoutNotify(PlayerPrefs::getFloat(KitSettings::kMusicVolume));
}

void SettingsMenu::Open() {
  panel->setActive(true);
  // Picks up values that were stored while the panel was closed.
  start();
}

void SettingsMenu::Close() { panel->setActive(false); }

void SettingsMenu::toggle(const char* key) {
  // Any value but kOn counts as off: a stored 1 becomes 3, and 3 becomes 0.
  PlayerPrefs::setInt(key, PlayerPrefs::getInt(key) == KitSettings::kOn ? KitSettings::kOff : KitSettings::kOn);
}

void SettingsMenu::ToggleDistance() {
  toggle(KitSettings::kShowDistance);
  notifyChanged();
}

void SettingsMenu::ToggleCoinAudio() {
  toggle(KitSettings::kCoinAudio);
  notifyChanged();
}

// A stored size that is none of the list ("Custom") goes on with the first.
void SettingsMenu::NextResolution() {
  const int current = PlayerPrefs::getInt(KitSettings::kResolution);
  const bool listed = current >= 0 && size_t(current) < std::size(kResolutionNames);
  // With three names, 1 goes to 2 and 2 wraps to 0.
  PlayerPrefs::setInt(KitSettings::kResolution, listed ? (current + 1) % int(std::size(kResolutionNames)) : 0);
  notifyChanged();
}

void SettingsMenu::SetEngineVolume(float v) {
  PlayerPrefs::setFloat(KitSettings::kEngineVolume, v);
  notifyChanged();
}

void SettingsMenu::SetMusicVolume(float v) {
  PlayerPrefs::setFloat(KitSettings::kMusicVolume, v);
  notifyChanged();
}

void SettingsMenu::notifyChanged() {
  refresh();
  // Comes after the write and the redraw, so the callback reads the new value.
  if (changed) changed();
}

void SettingsMenu::refresh() {
  if (distanceState) distanceState->text = onOff(KitSettings::kShowDistance);
  if (coinAudioState) coinAudioState->text = onOff(KitSettings::kCoinAudio);
  if (resolutionState) resolutionState->text = nameOf(kResolutionNames, PlayerPrefs::getInt(KitSettings::kResolution));
}

}  // namespace pf
