/*
 * Keeps one process-wide table of strings, which parse() and load() fill and get() reads. Later
 * values replace earlier ones, so a second file overlays the first until clear() empties the
 * table. A file that cannot be read leaves the table as it was.
 */
#include "platform/app/Config.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace pf {
namespace {

constexpr size_t kMaxBytes = 1u << 20;  // a configuration is a few dozen lines

// The transparent comparator lets get() search with a string_view without building a string.
std::map<std::string, std::string, std::less<>>& values() {
  static std::map<std::string, std::string, std::less<>> v;
  return v;
}

std::string_view trim(std::string_view s) {
  // Including '\r' makes files with Windows line ends parse like the others.
  size_t start = s.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(start, end - start + 1);
}

}  // namespace

std::string Config::get(std::string_view key, std::string_view fallback) {
  auto it = values().find(key);
  return it == values().end() ? std::string(fallback) : it->second;
}

void Config::set(std::string key, std::string value) { values()[std::move(key)] = std::move(value); }

void Config::parse(std::string_view text, std::string_view origin) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    size_t eol = text.find('\n');
    std::string_view line = trim(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty() || line[0] == '#') continue;
    // Only the first '=' splits: "link = a?b=c" gives the key "link" and the value "a?b=c". A line
    // without one gets an empty key and is skipped below.
    size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
    if (key.empty() || key.find_first_of(" \t") != std::string_view::npos) {
      Log::warning(std::string(origin) + ":" + std::to_string(number) + ": not a \"key = value\" line, skipped");
      continue;
    }
    set(std::string(key), std::string(trim(line.substr(eq + 1))));
  }
}

bool Config::load(const std::string& path) {
  TextFile file = readTextFile(path, kMaxBytes);
  if (!file.text) {
    Log::error("the configuration file \"" + path + "\" " + file.error);
    return false;
  }
  parse(*file.text, path);
  return true;
}

void Config::clear() { values().clear(); }

}  // namespace pf
