#include "platform/core/Errors.h"

#include <charconv>

namespace pf {

int parseInt(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes a minus but no plus; one sign only.
  if (!digits.empty() && digits.front() == '+' && !digits.starts_with("+-")) digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || ec != std::errc() || ptr != end)
    throw FormatError("not a decimal number: \"" + std::string(text) + "\"");
  return value;
}

}  // namespace pf
