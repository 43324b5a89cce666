#pragma once
// Where the art lives. Sprite names are paths under this folder ("sprites/star.svg").
#include <string>
#include <string_view>

namespace pf {

class Assets {
 public:
  // $TW_ASSET_DIR when set, else the nearest "assets" folder beside the program or above it.
  static const std::string& root();
  // An installed program keeps its art in ../share/<program> beside its bin/ folder; that wins
  // over the search above, but not over $TW_ASSET_DIR.
  static void useInstalledArt(const std::string& program);
  static void setRoot(std::string dir);
  static std::string path(std::string_view relative);
};

}  // namespace pf
