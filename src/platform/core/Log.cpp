/*
 * Keeps log lines in one process-wide state and echoes them to stderr. The level shortcuts go
 * through a single write, which echoes, counts and stores under a mutex; the readers take the same
 * mutex. Only the echo is escaped: the stored text stays raw, so searches and copies see what the
 * caller passed.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace pf {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  // Counts errors since the last clear, including those whose lines have already been dropped from
  // the deque.
  size_t errors = 0;
  bool echo = true;
};

LogState& state() {
  // Built on first use, so logging also works during static initialisation elsewhere.
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

// How many bytes the UTF-8 sequence of two to four bytes that `lead` starts takes; 0 for any other byte.
size_t multiByteLength(unsigned char lead) {
  // 0xc0 and 0xc1 could only start overlong forms, and leads above 0xf4 would pass U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// The length of the well-formed UTF-8 sequence at the start of `s` that is no control character
// (C1 controls included); 0 when there is none.
size_t printableSequence(std::string_view s) {
  // Needs a non-empty `s`, since byte 0 is read unchecked.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  const size_t length = multiByteLength(lead);
  // Rejects a sequence cut off by the end of the text before the loop reads its later bytes.
  if (length == 0 || s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xc0) != 0x80) return 0;
  const unsigned char second = byte(1);
  // For example, e0 80 af is an overlong "/", and f4 90 80 80 would be U+110000.
  const bool overlongOrOutside = (lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90) ||
                                 (lead == 0xf4 && second >= 0x90);
  const bool surrogate = lead == 0xed && second >= 0xa0;
  const bool c1Control = lead == 0xc2 && second < 0xa0;
  return overlongOrOutside || surrogate || c1Control ? 0 : length;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    size_t n = printableSequence(text);
    if (n > 0) {
      out.append(text.substr(0, n));
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto b = static_cast<unsigned char>(text[0]);
      // Byte 0x1b gives digits 1 and 11, so it is written as \x1b.
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
      // Skips just the bad byte, so a valid character right after it is still kept.
      n = 1;
    }
    text.remove_prefix(n);
  }
  return out;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "%s%s\n", prefix(level), printable(text).c_str());
  if (level == LogLevel::Error) ++s.errors;
  s.lines.push_back({level, std::string(text)});
  if (s.lines.size() > capacity()) s.lines.pop_front();
}

std::vector<LogLine> Log::tail() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

bool Log::contains(std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  for (const LogLine& line : s.lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

size_t Log::errorCount() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.errors;
}

void Log::clear() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  s.errors = 0;
}

void Log::setEcho(bool toStderr) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = toStderr;
}

}  // namespace pf
