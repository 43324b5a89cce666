#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"

namespace pf {
namespace {

using Failure = SqlitePrefStore::Failure;
using Value = MemoryPrefStore::Value;

constexpr int64_t kApplicationId = 0x50726673;  // marks a file as one of our preference stores
// Stored as user_version. Files with our id and a lower number count as foreign, so raising this
// needs an upgrade step in useSchema if old files are to be kept.
constexpr int64_t kSchemaVersion = 1;

struct Problem {
  Failure failure;
  std::string reason;
};
using Check = std::optional<Problem>;

// Finalizes the statement on every return path; sqlite3_finalize accepts null, so a failed prepare
// needs no special case.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

// Only these two codes say the file itself is bad; anything else (no access, a lock, an I/O error)
// says nothing about its content, so the file must be left alone.
Failure classify(int code) {
  // The low byte is the primary code. setUp turns on extended codes, which carry more detail in
  // the bits above it.
  switch (code & 0xff) {
    case SQLITE_NOTADB: return Failure::NotADatabase;
    case SQLITE_CORRUPT: return Failure::Damaged;
    default: return Failure::Unavailable;
  }
}

Problem problem(sqlite3* db, int code) { return {classify(code), sqlite3_errmsg(db)}; }

// A statement that our schema accepts did not compile: the tables are someone else's.
Problem schemaProblem(sqlite3* db, int code) {
  if ((code & 0xff) == SQLITE_ERROR) return {Failure::Foreign, sqlite3_errmsg(db)};
  return problem(db, code);
}

Check exec(sqlite3* db, const std::string& sql) {
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  // Taken before the rollback, which would overwrite the connection's error message.
  Problem p = problem(db, rc);
  // A script that fails after its BEGIN leaves the transaction open, and its lock held.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return p;
}

Check queryInt(sqlite3* db, const char* sql, int64_t& out) {
  Statement st;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
  if (rc != SQLITE_ROW) return problem(db, rc);
  out = sqlite3_column_int64(st.s, 0);
  return {};
}

Check checkIntegrity(sqlite3* db) {
  Statement st;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st.s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
  if (rc != SQLITE_ROW) return problem(db, rc);
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
  std::string verdict = text ? text : "";
  if (verdict != "ok") return Problem{Failure::Damaged, verdict};
  return {};
}

// One transaction, so a file gets both the table and the marks or neither; a table without marks
// would count as foreign at the next open. IMMEDIATE takes the write lock before the first change.
// The value column has no declared type, so SQLite keeps 2.0 a real and does not turn the text
// "12" into a number.
Check createSchema(sqlite3* db) {
  return exec(db,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
              " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID;"
              "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
              "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
              "COMMIT;");
}

// A file with nothing in it becomes ours; one with anything else in it must carry our marks.
Check useSchema(sqlite3* db) {
  int64_t appId = 0, version = 0, objects = 0;
  if (Check p = queryInt(db, "PRAGMA application_id", appId)) return p;
  if (Check p = queryInt(db, "PRAGMA user_version", version)) return p;
  if (Check p = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) return p;
  if (appId == 0 && version == 0 && objects == 0) return createSchema(db);
  if (appId == kApplicationId && version > kSchemaVersion)
    return Problem{Failure::Unavailable, "the file was written by a newer version of this program"};
  if (appId != kApplicationId || version != kSchemaVersion)
    return Problem{Failure::Foreign, "the file is a database of another program or version"};
  // Beside our one table, a trigger or view would act on our writes (one could wipe every key).
  int64_t others = 0;
  const char* othersQuery = "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs')";
  if (Check p = queryInt(db, othersQuery, others)) return p;
  if (others > 0) return Problem{Failure::Foreign, "the file holds tables, views or triggers this program never made"};
  return {};
}

Check setUp(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 1000);
  // The file comes from disk like any outside input: its schema runs nothing with side effects.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // SQLite falls back to read-only access when the file is write-protected, and the open still
  // succeeds, so it has to be asked.
  if (sqlite3_db_readonly(db, "main") == 1) return Problem{Failure::Unavailable, "the file is read-only"};
  if (Check p = checkIntegrity(db)) return p;
  if (Check p = useSchema(db)) return p;
  // NORMAL in WAL mode syncs at checkpoints only: a crashed process loses nothing it wrote, and a
  // power cut can only roll back the last writes, never damage the file.
  if (Check p = exec(db, "PRAGMA journal_mode = WAL")) return p;
  return exec(db, "PRAGMA synchronous = NORMAL");
}

// Fills the store's own upsert_, which the destructor finalizes even when a later step of open()
// fails.
Check prepareUpsert(sqlite3* db, sqlite3_stmt*& upsert) {
  int rc = sqlite3_prepare_v3(db,
                              "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                              " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc != SQLITE_OK) return schemaProblem(db, rc);
  return {};
}

// A row this program cannot have written (wrong type, out of range) yields nothing; it stays in
// the file untouched.
std::optional<Value> readValue(sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
      int64_t v = sqlite3_column_int64(s, column);
      // SQLite integers have 64 bits: 3000000000 is above 2147483647 and is refused rather than
      // cut down to a different number.
      if (v < INT32_MIN || v > INT32_MAX) return {};
      return Value(int32_t(v));
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(s, column);
      // Infinity passes, as a float can hold it; 1e300 is finite but too large for a float and is
      // refused.
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return {};
      return Value(float(v));
    }
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, as fetching may convert the value. Using the
      // count keeps zero bytes inside the text.
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      return Value(std::string(text, size_t(sqlite3_column_bytes(s, column))));
    }
    default: return {};
  }
}

Check load(sqlite3* db, MemoryPrefStore& values, int& ignored) {
  Statement st;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st.s, nullptr);
  if (rc != SQLITE_OK) return schemaProblem(db, rc);
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    std::optional<Value> value = readValue(st.s, 1);
    if (key && value)
      values.set(std::string_view(key, size_t(sqlite3_column_bytes(st.s, 0))), std::move(*value));
    else
      ++ignored;
  }
  // Any code but DONE means the rows were cut short, and a partly filled store must not be handed
  // out.
  if (rc != SQLITE_DONE) return problem(db, rc);
  return {};
}

int bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLite takes the length as an int, which a longer text would overflow.
  if (text.size() > size_t(INT_MAX)) return SQLITE_TOOBIG;
  // A null pointer would bind NULL, which the table refuses, so empty text gets a real pointer.
  // SQLITE_STATIC makes no copy: the text must stay alive until persist clears the bindings.
  return sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

// The type held picks the storage class, and readValue maps it back. A finite float widens to
// double exactly, so it is read back unchanged.
int bindValue(sqlite3_stmt* s, int index, const Value& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(s, index, *i);
  if (auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(s, index, *f);
  return bindText(s, index, std::get<std::string>(value));
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

SqlitePrefStore::~SqlitePrefStore() {
  // Must come before the close, which sqlite3_close refuses while a statement is open. Both calls
  // accept null.
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

SqlitePrefStore::Opened SqlitePrefStore::open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // Takes over the handle at once, because SQLite usually hands one back even when opening fails
  // and it still has to be closed. The early returns below close it through the destructor.
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file, db));
  if (rc != SQLITE_OK) return {nullptr, Failure::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
  // A file that turns out to be bad is closed without a checkpoint, so it is set aside as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int ignored = 0;
  Check p = setUp(db);
  if (!p) p = prepareUpsert(db, store->upsert_);
  if (!p) p = load(db, store->values_, ignored);
  if (p) return {nullptr, p->failure, p->reason};
  // The file has proved good, so closing may again fold the WAL back into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (ignored > 0)
    Log::warning(std::to_string(ignored) + " entries of the preference file " + file.string() +
                 " are not preferences this program writes; they are left as they are");
  Opened ok;
  ok.store = std::move(store);
  return ok;
}

// Every write passes through waiting_, even when the file is free, so a newer value replaces one
// still waiting under the same key. The value is moved only in its last use.
void SqlitePrefStore::set(std::string_view key, Value value) {
  values_.set(key, value);
  waiting_.insert_or_assign(std::string(key), std::move(value));
  saveWaiting(0);
}

std::vector<std::string> SqlitePrefStore::saveWaiting(int waitMs) {
  if (waiting_.empty()) return {};
  sqlite3_busy_timeout(db_, waitMs);
  // Compared with the new state below, so the log gets one line when the lock appears and one when
  // it goes, not one per attempt.
  bool wasLocked = locked_;
  locked_ = false;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    // The first locked write ends the round, as the rest would each wait for the same lock. Yes
    // and Failed both drop the entry: a failed write is logged and not tried again.
    if (persist(it->first, it->second) == Saved::Locked) {
      locked_ = true;
      break;
    }
    it = waiting_.erase(it);
  }
  if (locked_ && !wasLocked)
    Log::warning("the preference file " + file_.string() +
                 " is locked by another program; changes wait in memory until it is free");
  if (!locked_ && wasLocked) Log::info("the preference file " + file_.string() + " is free again; waiting changes saved");
  std::vector<std::string> keys;
  for (const auto& entry : waiting_) keys.push_back(entry.first);
  return keys;
}

SqlitePrefStore::Saved SqlitePrefStore::persist(std::string_view key, const Value& value) {
  int rc = bindText(upsert_, 1, key);
  if (rc == SQLITE_OK) rc = bindValue(upsert_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  // SQLite's message is the more precise one when it is about this failure.
  std::string reason = sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  // A statement that has been stepped must be reset before it can be bound again; clearing then
  // drops the pointers into the caller's key and value.
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_DONE) return Saved::Yes;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return Saved::Locked;
  Log::error("preference \"" + std::string(key) + "\" could not be saved to " + file_.string() + " (" + reason +
             "); it keeps its new value until the program ends");
  return Saved::Failed;
}

}  // namespace pf
