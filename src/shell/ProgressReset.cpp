/*
 * Wipes progress after a yes: Ask shows the panel, Confirm writes 0 to the progress and lock keys
 * and hides it, Cancel only hides it.
 */
#include "shell/ProgressReset.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

namespace {
// A key listed neither here nor in lockKeys survives the reset, so a new progress key must be
// added.
constexpr const char* kProgressKeys[] = {
    "TruckNumber", "CurrentCar", "DriverNumber", "ViewNumber", "LevelNumber", "CurrentLevel",
    "CurrentVehicle", "DesrtLevelf", "SeaLevelf", "SnowLevelf", "isDeco", "CointTotal",
    "home", "notEnough", "addd", "Pausess",
};
}  // namespace

void ProgressReset::Ask() { confirmPanel->setActive(true); }

void ProgressReset::Confirm() {
  for (const char* key : kProgressKeys) PlayerPrefs::setInt(key, 0);
  for (const std::string& key : lockKeys) PlayerPrefs::setInt(key, 0);
  confirmPanel->setActive(false);
}

void ProgressReset::Cancel() { confirmPanel->setActive(false); }

void ProgressReset::onDisable() { Cancel(); }
