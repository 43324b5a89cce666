/*
 * Finds one font file and hands out that font opened at the pixel sizes asked for. The search runs
 * at the first call of get or path, families through fontconfig first and then the fallback path,
 * and its result stays until setSearch. Opened fonts are kept by size in one shared state that
 * owns them, so callers must not close them. A failed search, library start or open leaves the
 * path empty, and get then returns null.
 */
#include "platform/ui/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/Log.h"

namespace pf {
namespace {

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct FontState {
  Fonts::Search search = Fonts::defaultSearch();
  bool resolved = false;
  std::string path;
  std::map<int, std::unique_ptr<TTF_Font, FontCloser>> bySize;
};

FontState& state() {
  static FontState s;
  return s;
}

// The file of `family` in bold, only when fontconfig has that family itself (it would otherwise
// answer with its nearest substitute).
std::string fontconfigFile(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  // FcFontMatch needs both substitutions done on the pattern first, or its result is not reliable.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* found = nullptr;
  FcChar8* path = nullptr;
  // The strings read here belong to the match, so the path is copied into file before the match is
  // destroyed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
      strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0 &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::string findFont(const Fonts::Search& search) {
  if (!search.families.empty()) {
    // A configuration of our own, released at once: the process-wide one is never freed.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      std::string file;
      for (const std::string& family : search.families)
        if (file = fontconfigFile(config, family); !file.empty()) break;
      FcConfigDestroy(config);
      if (!file.empty()) return file;
    }
  }
  // With an error code passed in, a path that cannot be checked counts as no file instead of
  // throwing.
  std::error_code ec;
  if (!search.fallbackPath.empty() && std::filesystem::is_regular_file(search.fallbackPath, ec))
    return search.fallbackPath;
  return {};
}

std::string describe(const Fonts::Search& search) {
  std::string families;
  for (const std::string& f : search.families) families += (families.empty() ? "" : ", ") + f;
  return "none of the fonts [" + families + "] through fontconfig, and no file at \"" + search.fallbackPath + "\"";
}

void resolve(FontState& s) {
  if (s.resolved) return;
  // Set before the search, so a failed one is logged once and not repeated at each call.
  s.resolved = true;
  s.path = findFont(s.search);
  if (s.path.empty()) Log::error("UI text has no font: " + describe(s.search) + "; texts draw nothing");
}

}  // namespace

Fonts::Search Fonts::defaultSearch() {
  return {{"Andika", "Fredoka", "Fredoka One", "Baloo 2", "Varela Round", "Nunito", "Comfortaa", "Quicksand", "M PLUS Rounded 1c"},
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

void Fonts::setSearch(Search search) {
  FontState& s = state();
  s.search = std::move(search);
  s.resolved = false;
  s.path.clear();
  s.bySize.clear();
}

TTF_Font* Fonts::get(int pixelSize) {
  FontState& s = state();
  resolve(s);
  if (s.path.empty() || pixelSize <= 0) return nullptr;
  if (auto it = s.bySize.find(pixelSize); it != s.bySize.end()) return it->second.get();
  constexpr size_t kMaxSizes = 32;  // texts that grow in a tween ask for many sizes
  // Closes the held fonts before a 33rd size is added, so a pointer from get is good only until a
  // later call that opens a new size, or until setSearch.
  if (s.bySize.size() >= kMaxSizes) s.bySize.clear();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::error(std::string("UI text: the font library did not start: ") + TTF_GetError());
    // resolved stays true, so later calls stop at the empty path and return null without trying or
    // logging again, until setSearch.
    s.path.clear();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(s.path.c_str(), pixelSize);
  if (!font) {
    Log::error("UI text: cannot open font \"" + s.path + "\": " + TTF_GetError());
    s.path.clear();
    return nullptr;
  }
  s.bySize.emplace(pixelSize, font);
  return font;
}

const std::string& Fonts::path() {
  FontState& s = state();
  resolve(s);
  return s.path;
}

}  // namespace pf
