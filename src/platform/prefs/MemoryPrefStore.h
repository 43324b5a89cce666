/*
 * Keeps preferences in a map from key to a single value, which is an int, a float or a string. The
 * typed setters share set() and the getters share get().
 */
#pragma once
// A preference store that keeps nothing beyond the run (tests, `--prefs :memory:`, fallback).
#include <functional>
#include <map>
#include <variant>

#include "platform/prefs/PrefStore.h"

namespace pf {

class MemoryPrefStore : public PrefStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  int32_t getInt(std::string_view key) const override { return get<int32_t>(key); }
  void setInt(std::string_view key, int32_t value) override { set(key, value); }
  float getFloat(std::string_view key) const override { return get<float>(key); }
  void setFloat(std::string_view key, float value) override { set(key, value); }
  std::string getString(std::string_view key) const override { return get<std::string>(key); }
  void setString(std::string_view key, std::string_view value) override { set(key, std::string(value)); }

  void set(std::string_view key, Value value);
  size_t size() const { return values_.size(); }

 private:
  template <class T>
  T get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return T{};
    // Types are not converted: after setInt with 3, getFloat on that key gives 0, as for a missing
    // key.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : T{};
  }

  // std::less<> lets find() take a string_view without building a string.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace pf
