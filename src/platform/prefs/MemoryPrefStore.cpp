/*
 * Stores a value under its key, replacing an earlier one whatever its type was.
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace pf {

void MemoryPrefStore::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace pf
