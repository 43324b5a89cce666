/*
 * Settles where the art lives and builds paths from it. The first use of rootSlot runs the search,
 * and its result is kept until setRoot replaces it. Paths built earlier keep the old folder, so a
 * change of root belongs before the art is loaded.
 */
#include "platform/render/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace pf {
namespace {

namespace fs = std::filesystem;

const char* assetDirVariable() {
  const char* env = std::getenv("TW_ASSET_DIR");
  return env && *env ? env : nullptr;
}

fs::path programDir() {
  std::error_code ec;
  fs::path dir = fs::current_path(ec);
  // SDL gives null when it cannot tell, and the working directory then stands in. The string is
  // the caller's to free.
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

std::string findRoot() {
  if (const char* env = assetDirVariable()) return env;
  std::error_code ec;
  const fs::path start = programDir();
  // In a checkout the program sits in build/<dir>/, below the assets' folder.
  for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets" / "sprites", ec)) return (dir / "assets").string();
    // The top folder is its own parent; without this test the loop would not end.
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

void Assets::useInstalledArt(const std::string& program) {
  if (assetDirVariable()) return;
  std::error_code ec;
  // A program in /usr/bin/ named "game" gets /usr/share/game.
  const fs::path installed = (programDir() / ".." / "share" / program).lexically_normal();
  if (fs::is_directory(installed / "sprites", ec)) setRoot(installed.string());
}

void Assets::setRoot(std::string dir) { rootSlot() = std::move(dir); }
std::string Assets::path(std::string_view relative) { return root() + "/" + std::string(relative); }

}  // namespace pf
