/*
 * Turns a stored number into a usable index: 0 to count - 1 passes, while -1 or count itself is
 * logged and becomes 0.
 */
#include "levels/StoredVehicle.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

size_t storedVehicleSlot(const std::string& key, size_t count, const std::string& scene) {
  int stored = PlayerPrefs::getInt(key);
  if (stored >= 0 && size_t(stored) < count) return size_t(stored);
  Log::error(scene + ": no vehicle " + std::to_string(stored) + " here, using vehicle 0");
  return 0;
}
