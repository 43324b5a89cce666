#pragma once
// Where the preference file lives and how it is opened.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace pf {

// $XDG_DATA_HOME/<appName>/prefs.sqlite3, else $HOME/.local/share/<appName>/prefs.sqlite3; empty
// when neither variable holds an absolute path.
std::filesystem::path defaultPrefsPath(std::string_view appName);

// Opens the store at `path`: "" is the default location, ":memory:" keeps nothing. Never fails and
// never destroys data: a damaged or foreign file is moved aside and a fresh store starts; a location
// that cannot be used (not a regular file, locked, from a newer version of the program) gives an
// in-memory store and is left as it is. Each case is logged.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string_view appName);

// Renames `file` (with its journal files) to "<file>.<reason>-YYYYMMDD-HHMMSS" in the same folder,
// adding "-2", "-3"... when that name is taken. Returns the new path, or empty when it could not.
std::filesystem::path setAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace pf
