#include "platform/render/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace pf {
namespace {

std::string findRoot() {
  if (const char* env = std::getenv("TW_ASSET_DIR"); env && *env) return env;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path start = fs::current_path(ec);
  if (char* base = SDL_GetBasePath()) {
    start = base;
    SDL_free(base);
  }
  // The program sits in build/<dir>/ in a checkout, or beside its assets when installed.
  for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets" / "sprites", ec)) return (dir / "assets").string();
    if (dir == dir.parent_path()) break;
  }
  return "assets";
}

std::string& rootSlot() {
  static std::string root = findRoot();
  return root;
}

}  // namespace

const std::string& Assets::root() { return rootSlot(); }
void Assets::setRoot(std::string dir) { rootSlot() = std::move(dir); }
std::string Assets::path(std::string_view relative) { return root() + "/" + std::string(relative); }

}  // namespace pf
