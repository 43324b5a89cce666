#include "levels/StoredVehicle.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

size_t storedVehicleSlot(size_t count, std::string_view level) {
  int stored = PlayerPrefs::getInt("CurrentCar");
  if (stored >= 0 && size_t(stored) < count) return size_t(stored);
  Log::error(std::string(level) + ": no vehicle " + std::to_string(stored) + " here, using vehicle 0");
  return 0;
}
