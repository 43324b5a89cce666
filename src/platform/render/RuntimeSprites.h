#pragma once
// Pictures made at run time (decoded downloads, cached pictures) that sprites can name like files.
// A sprite name that starts with "runtime:" is looked up here instead of under assets/.
#include <string>
#include <string_view>

#include "platform/media/Picture.h"

namespace pf {

class RuntimeSprites {
 public:
  static constexpr std::string_view kPrefix = "runtime:";
  // Stores `picture` and returns the sprite name to draw it with. Replacing a picture bumps the
  // name's version, so caches never serve the old one.
  static std::string put(std::string_view key, Picture picture);
  static const Picture* find(std::string_view spriteName);
};

}  // namespace pf
