/*
 * Owns the process-wide store; store() fills an empty slot with a MemoryPrefStore, whose values
 * are not carried over by a later install().
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/MemoryPrefStore.h"

namespace pf {
namespace {

std::unique_ptr<PrefStore>& current() {
  static std::unique_ptr<PrefStore> store;
  return store;
}

}  // namespace

void PlayerPrefs::install(std::unique_ptr<PrefStore> store) { current() = std::move(store); }

PrefStore& PlayerPrefs::store() {
  std::unique_ptr<PrefStore>& s = current();
  if (!s) s = std::make_unique<MemoryPrefStore>();
  return *s;
}

}  // namespace pf
