#pragma once
// Opens web links with the desktop's opener. Only http and https links open; anything else is
// logged and refused. The opener is started with an argument vector, never through a shell, and
// is never waited for.
#include <functional>
#include <string>
#include <string_view>

namespace pf {

class LinkOpener {
 public:
  // True when the link was handed to the opener.
  static bool open(std::string_view url);
  static bool isWebLink(std::string_view url);
  // Replaces the desktop opener (tests, headless runs); an empty function restores it.
  static void setOpener(std::function<bool(const std::string&)> opener);
  // Links are written to the log instead of opened (automation, headless runs).
  static void recordOnly();
};

}  // namespace pf
