/*
 * Checks that a link is a web address and passes it to the custom opener if one is set, otherwise
 * to a newly started xdg-open. The custom opener is shared by the whole process, and setting an
 * empty function brings the desktop opener back.
 */
#include "platform/net/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace pf {
namespace {

// A local static is built on first use, so an opener can be set even during static initialization.
std::function<bool(const std::string&)>& customOpener() {
  static std::function<bool(const std::string&)> f;
  return f;
}

bool startDesktopOpener(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // The link is one element of argv, so its characters are not split or expanded on the way.
  // Success means that the process started, not that a page was shown.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::error("cannot start xdg-open to open " + url);
    return false;
  }
  // xdg-open may run until the browser closes: a thread of its own reaps it, so frames go on and
  // no zombie is left.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

// Returns true, so callers go on as if the link had opened.
bool recordLink(const std::string& url) {
  Log::info("link not opened (recorded): " + url);
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool LinkOpener::isWebLink(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (startsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // a host is required
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  return true;
}

bool LinkOpener::open(std::string_view url) {
  // An owned copy gives the null-terminated string that argv needs; a string_view does not promise
  // one.
  std::string link(url);
  if (!isWebLink(link)) {
    Log::error("refused to open a link that is not http or https: \"" + link + "\"");
    return false;
  }
  if (auto& f = customOpener()) return f(link);
  return startDesktopOpener(link);
}

void LinkOpener::setOpener(std::function<bool(const std::string&)> opener) { customOpener() = std::move(opener); }

void LinkOpener::recordOnly() { customOpener() = recordLink; }

}  // namespace pf
