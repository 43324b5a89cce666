/*
 * Reads the promotion feed and puts its pictures on screen. A fixed table ties panel names to a
 * feed path and preference keys; loadFeed parses the text, selectGames finds the games on a path,
 * and childMarkup takes out the raw markup of one child. Parsing and printing must agree on
 * leaving entities alone, or the markup would change on the way through.
 */
#include "ads/PromoFeed.h"

#include <sstream>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/render/RuntimeSprites.h"

namespace promo {
namespace {

// The first row must stay first, since panelForBanner falls back to it. Its empty bannerName means
// that no object name selects it directly. Rows sharing a feed path still have separate preference
// keys.
constexpr Panel kPanels[] = {
    {"SmallAd", "//data/game1", "linkAd", "LoadedImage", "First", ""},
    {"ExitAd", "//data/game1", "linkAd7", "BigLoadedImageZ", "First2Z", "AdPanelpBigExit"},
    {"ExitAd2", "//data/game2", "linkAd8", "BigLoadedImageZ2", "First2Z2", "AdPanelpBigExit2"},
    {"ExitAd3", "//data/game3", "linkAd9", "BigLoadedImageZ3", "First2Z3", "AdPanelpBigExit3"},
    {"BigBanner", "//data/game1", "linkAd3", "BigLoadedImage5", "First5", "AdPanelPBBig"},
};

// Entity references stay as written, so that inner markup reads back exactly as in the feed.
constexpr unsigned kParseFlags = pugi::parse_default & ~pugi::parse_escapes;

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed.
const Panel* panelForImage(std::string_view imageName) {
  for (const Panel& p : kPanels)
    if (imageName == p.imageName) return &p;
  return nullptr;
}

const Panel& panelForBanner(std::string_view objectName) {
  for (const Panel& p : kPanels)
    if (*p.bannerName && objectName == p.bannerName) return p;
  return kPanels[0];
}

bool loadFeed(pugi::xml_document& doc, std::string_view text, std::string* error) {
  // pugixml parses its own copy of the buffer, so text need not outlive this call.
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseFlags);
  if (result) return true;
  doc.reset();  // a half-read feed is no feed
  if (error) *error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
  return false;
}

pugi::xpath_node_set selectGames(const pugi::xml_document& doc, const char* path) { return doc.select_nodes(path); }

std::string childMarkup(pugi::xml_node game, size_t index) {
  pugi::xml_node child = game.first_child();
  // Index 1 steps once, to the second child. The loop stops at the end of the list, so an index
  // that is too large leaves child empty and throws. Whitespace between elements is not counted,
  // as the parse flags drop it.
  for (size_t i = 0; child && i < index; ++i) child = child.next_sibling();
  if (!child)
    throw pf::IndexOutOfRange("feed element <" + std::string(game.name()) + "> has no child " + std::to_string(index));
  std::ostringstream out;
  // Escaping here would turn a kept "&amp;" into "&amp;amp;", and raw format adds no indentation
  // or line breaks. A child without content gives an empty string.
  for (pugi::xml_node n : child.children()) n.print(out, "", pugi::format_raw | pugi::format_no_escapes);
  return out.str();
}

void showPicture(pf::Image& image, const std::string& key, pf::Picture picture) {
  image.sprite = pf::RuntimeSprites::put("promo-" + key, std::move(picture));
  image.setColor(pf::Color::white());
  image.gameObject().setActive(true);
  image.setEnabled(true);
}

void showBigBannerFrame(pf::GameObject& panel, pf::Image& picture) {
  // The panel must have a parent with at least two children; an Image on that parent is optional.
  pf::GameObject& parent = *panel.parent();
  if (auto frame = parent.getComponent<pf::Image>()) frame->setColor(pf::Color::white());
  parent.child(1)->setActive(true);
  picture.raycastTarget = true;
}

}  // namespace promo
