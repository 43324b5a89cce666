#pragma once
// Pictures from outside (downloaded or cached): decoded with a size cap, encoded as JPEG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

struct PictureLimits {
  size_t maxBytes = 16u << 20;  // encoded file size
  int maxSide = 4096;           // pixels, each way
};

// PNG or JPEG bytes to pixels. Empty with `error` set when the bytes are not a picture or too big.
std::optional<Picture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                     PictureLimits limits = {});
// JPEG at the given quality (default 75).
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 75);

}  // namespace pf
