#pragma once
// A preference store in a SQLite file. Every value is loaded at open and kept in memory, so reads
// never touch the disk; each write is its own transaction (WAL journal), so a crash loses nothing
// already written. A write that meets the file locked by another program waits in memory and is
// tried again (saveWaiting) without holding up the frame; one that cannot be saved at all (a full
// disk) is logged and keeps its value for the run.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class SqlitePrefStore : public PrefStore {
 public:
  // Why a file could not be opened. The first three mean the file is not a usable store and should
  // be moved aside; Unavailable means the file may be fine but cannot be used now (no write access,
  // locked, I/O error, written by a newer version of the program) and must be left alone.
  enum class Failure { NotADatabase, Damaged, Foreign, Unavailable };
  struct Opened {
    std::unique_ptr<SqlitePrefStore> store;  // null on failure
    Failure failure = Failure::Unavailable;
    std::string reason;  // on failure, SQLite's words for it
  };

  // Opens `file`, creating it (not its directory) when missing.
  static Opened open(const std::filesystem::path& file);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
  void setInt(std::string_view key, int32_t value) override { set(key, value); }
  float getFloat(std::string_view key) const override { return values_.getFloat(key); }
  void setFloat(std::string_view key, float value) override { set(key, value); }
  std::string getString(std::string_view key) const override { return values_.getString(key); }
  void setString(std::string_view key, std::string_view value) override { set(key, std::string(value)); }
  std::vector<std::string> saveWaiting(int waitMs) override;

  size_t size() const { return values_.size(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  SqlitePrefStore(std::filesystem::path file, sqlite3* db);
  enum class Saved { Yes, Locked, Failed };
  void set(std::string_view key, MemoryPrefStore::Value value);
  Saved persist(std::string_view key, const MemoryPrefStore::Value& value);

  std::filesystem::path file_;
  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  MemoryPrefStore values_;
  std::map<std::string, MemoryPrefStore::Value, std::less<>> waiting_;  // the last value of each key
  bool locked_ = false;  // the last attempt met the lock
};

}  // namespace pf
