#pragma once
// The debug log: one line per call, written to stderr and kept in memory so tests can read it.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // The most recent lines (at most `capacity()`), oldest first.
  static std::vector<LogLine> tail();
  static bool contains(std::string_view text);
  static size_t errorCount();
  static void clear();
  static void setEcho(bool toStderr);
  static constexpr size_t capacity() { return 4096; }
};

// `text` as one printable line: control characters and bytes that are not UTF-8 become \xNN, so a
// name or an answer from outside can neither break the line nor drive the terminal it is shown on.
std::string printable(std::string_view text);

}  // namespace pf
