/*
 * Finds, opens and, if need be, replaces the preference file. openPrefStore settles on an absolute
 * path and creates its folder, then openFile asks SqlitePrefStore for a store. The failure that
 * comes back decides what follows: Unavailable leaves the file alone and falls back to memory,
 * while the other kinds rename it through setAside and open the same path again. Every branch
 * hands back a store, so callers need no null check.
 */
#include "platform/prefs/PrefsFile.h"

#include <cstdlib>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

fs::path absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  fs::path p(value);
  // A relative value counts as unset, so the default location never depends on the working
  // directory.
  return p.is_absolute() ? p : fs::path();
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The words become part of a file name, so they hold no spaces or slashes. Unavailable does not
// get here: openFile returns before it asks.
const char* asideReason(SqlitePrefStore::Failure failure) {
  switch (failure) {
    case SqlitePrefStore::Failure::NotADatabase: return "not-a-database";
    case SqlitePrefStore::Failure::Damaged: return "damaged";
    default: return "foreign";
  }
}

std::unique_ptr<PrefStore> memoryStore(LogLevel level, const std::string& why) {
  Log::write(level, why + "; preferences last for this run only");
  return std::make_unique<MemoryPrefStore>();
}

// Opens `file`, moving it aside first when it is not a usable store.
std::unique_ptr<PrefStore> openFile(const fs::path& file) {
  SqlitePrefStore::Opened opened = SqlitePrefStore::open(file);
  if (opened.store) return std::move(opened.store);
  if (opened.failure == SqlitePrefStore::Failure::Unavailable)
    return memoryStore(LogLevel::Warning, "cannot use the preference file " + file.string() + " (" + opened.reason + ")");

  fs::path aside = setAside(file, asideReason(opened.failure));
  if (aside.empty())
    return memoryStore(LogLevel::Error, "the preference file " + file.string() + " is unusable (" + opened.reason +
                                            ") and could not be moved aside");
  Log::error("the preference file " + file.string() + " is unusable (" + opened.reason + "); it was moved to " +
             aside.string() + " and preferences start empty");
  // The old name is free now, so this creates an empty database under it.
  SqlitePrefStore::Opened fresh = SqlitePrefStore::open(file);
  if (fresh.store) return std::move(fresh.store);
  return memoryStore(LogLevel::Warning, "cannot create the preference file " + file.string() + " (" + fresh.reason + ")");
}

}  // namespace

fs::path defaultPrefsPath(std::string_view appName) {
  fs::path base = absoluteFromEnv("XDG_DATA_HOME");
  if (base.empty()) {
    fs::path home = absoluteFromEnv("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  return base / appName / "prefs.sqlite3";
}

std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string_view appName) {
  if (path == ":memory:") return std::make_unique<MemoryPrefStore>();
  fs::path file = path.empty() ? defaultPrefsPath(appName) : fs::path(path);
  if (file.empty()) return memoryStore(LogLevel::Warning, "no place for the preference file: neither XDG_DATA_HOME nor HOME is set");
  std::error_code ec;
  // Absolute, so that SQLite never reads the name as a "file:" URI with options of its own.
  file = fs::absolute(file, ec);
  if (!ec) fs::create_directories(file.parent_path(), ec);
  if (ec)
    return memoryStore(LogLevel::Warning,
                       "cannot create the folder of the preference file " + file.string() + " (" + ec.message() + ")");
  // A device, a pipe or a folder is no store: SQLite would hang on it or put journals beside it.
  fs::file_status status = fs::status(file, ec);
  // A missing file passes, as SQLite creates it. The status follows links, so a link to a regular
  // file passes too.
  if (fs::exists(status) && !fs::is_regular_file(status))
    return memoryStore(LogLevel::Warning, "the preference file " + file.string() + " is not a regular file");
  return openFile(file);
}

fs::path setAside(const fs::path& file, std::string_view reason) {
  // The stamp is taken once, so a second file set aside within the same second gets the same base
  // and then "-2".
  const std::string base = file.string() + "." + std::string(reason) + "-" + timestamp();
  std::error_code ec;
  fs::path aside = base;
  // A rename would silently replace a file that holds the name, so a free one is searched for
  // first. symlink_status does not follow links, so a dangling link counts as taken.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) return {};
  // The journals belong to the file: left behind, SQLite would replay them into the fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path journal = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(journal, ec))) continue;
    // SQLite looks for a journal under the database's name plus the suffix, so the moved file
    // keeps its last writes only if the journals are renamed to match.
    fs::rename(journal, aside.string() + suffix, ec);
    if (ec) return {};
  }
  return aside;
}

}  // namespace pf
