#pragma once
// Configuration values that come with the build rather than the scenes (store links, the feed
// address, ad units): a `key = value` file given with --config, read by scripts through get().
// Every key is kept, known or not, so a newer file works with an older program.
#include <string>
#include <string_view>

namespace pf {

class Config {
 public:
  // The value of `key`, or `fallback` when the configuration does not set it.
  static std::string get(std::string_view key, std::string_view fallback = {});
  static void set(std::string key, std::string value);

  // Reads `key = value` lines (`#` comments, blank lines) over the current values. Malformed lines
  // are logged with their number and skipped. `origin` names the text in those log lines.
  static void parse(std::string_view text, std::string_view origin);
  // Returns false, and logs why, when the file cannot be read.
  static bool load(const std::string& path);
  static void clear();
};

}  // namespace pf
