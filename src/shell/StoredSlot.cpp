/*
 * Reads a stored index and falls back to 0: with count 6, 5 is kept, while 6 and -1 are logged and
 * replaced. A count of 0 still gives 0.
 */
#include "shell/StoredSlot.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

size_t storedSlot(const std::string& key, size_t count, const std::string& scene, const std::string& what) {
  int stored = PlayerPrefs::getInt(key);
  if (stored >= 0 && size_t(stored) < count) return size_t(stored);
  Log::error(scene + ": no " + what + " " + std::to_string(stored) + " here, using " + what + " 0");
  return 0;
}
