// Arbitrary bytes as a downloaded or cached picture: decoding must refuse them or give pixels within
// the size cap, never crash or decode past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/media/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pf::PictureLimits limits;
  std::vector<uint8_t> bytes(data, data + size);
  std::optional<pf::Picture> p = pf::decodePicture(bytes, nullptr, limits);
  if (!p) return 0;
  if (p->width <= 0 || p->height <= 0 || p->width > limits.maxSide || p->height > limits.maxSide) std::abort();
  if (p->rgba.size() != size_t(p->width) * size_t(p->height) * 4) std::abort();
  return 0;
}
