#pragma once
// Strict Base64: the standard alphabet, '=' padding, no line breaks or other characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

std::string base64Encode(const std::vector<uint8_t>& bytes);
// Empty optional when `text` is not strict Base64.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace pf
