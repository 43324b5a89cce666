/*
 * Writes messages to stderr and keeps the latest ones, with an error count, in one state shared by
 * the whole process. Writers and readers take the same mutex, so threads can log while another
 * reads, and `tail` hands out a copy that stays valid afterwards.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace pf {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  size_t errors = 0;
  bool echo = true;
};

LogState& state() {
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

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The length is passed explicitly because a string_view need not end in a null character.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
  // Counted apart from the stored lines, so an error still counts after its line has been dropped.
  if (level == LogLevel::Error) ++s.errors;
  s.lines.push_back({level, std::string(text)});
  // One line is added per call, so dropping one is enough to hold the limit.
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
