#pragma once
// The preference store as scripts use it: PlayerPrefs::getInt("Score"). Works on one
// process-wide store that the program installs; until then an in-memory one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace pf {

class PlayerPrefs {
 public:
  static int32_t getInt(std::string_view key) { return store().getInt(key); }
  static void setInt(std::string_view key, int32_t value) { store().setInt(key, value); }
  static float getFloat(std::string_view key) { return store().getFloat(key); }
  static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
  static std::string getString(std::string_view key) { return store().getString(key); }
  static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }

  // Makes `store` the current store; the previous one is closed.
  static void install(std::unique_ptr<PrefStore> store);
  static PrefStore& store();
};

}  // namespace pf
