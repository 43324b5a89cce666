// Arbitrary text as Base64: what decodes must encode back to the very same text (one decoding per
// text), and any bytes must survive an encode and decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/media/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto decoded = pf::base64Decode(text); decoded && pf::base64Encode(*decoded) != text) std::abort();
  std::vector<uint8_t> bytes(data, data + size);
  auto back = pf::base64Decode(pf::base64Encode(bytes));
  if (!back || *back != bytes) std::abort();
  return 0;
}
