#pragma once
// The persisted key-value store of preferences: each key holds one 32-bit integer, one float or
// one text. A key never written reads 0, 0.0 or "", and so does a key read as another kind than it
// was last written. Keys are case-sensitive and taken literally. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual int32_t getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual float getFloat(std::string_view key) const = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  // Writes the file could not take yet (another program holds its lock) wait in memory, where reads
  // see them. This tries them again, waiting at most `waitMs` for the lock, and returns the keys
  // still waiting. Stores that save at once have none.
  virtual std::vector<std::string> saveWaiting(int waitMs) { return {}; }
};

}  // namespace pf
