#pragma once
// The cross-promotion feed and its panels, shared by the promotion scripts and the feed fuzzer:
// reading the feed's XML with entity references kept as written, the panels' preference keys,
// and showing a promotion picture in a UI image.
#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "platform/media/Picture.h"
#include "platform/ui/Image.h"

namespace promo {

// One promotion panel: the image object name a loading panel has, the feed node path it reads,
// its preference keys and the object name of the panel that only shows the cached picture.
struct Panel {
  const char* imageName;
  const char* path;
  const char* linkKey;
  const char* pictureKey;
  const char* flagKey;
  const char* bannerName;
};

// The loading panel whose image object is called `imageName`; nullptr for any other name.
const Panel* panelForImage(std::string_view imageName);
// The showing panel of an object called `objectName`: the "SmallAd" row for any unlisted name.
const Panel& panelForBanner(std::string_view objectName);

// Loads feed text into `doc`, leaving entity references undecoded. On malformed XML the document
// is left empty and `error` tells why.
bool loadFeed(pugi::xml_document& doc, std::string_view text, std::string* error = nullptr);
// The nodes at `path` ("//data/game1"), in document order.
pugi::xpath_node_set selectGames(const pugi::xml_document& doc, const char* path);
// The markup inside child `index` of a game element, verbatim; throws pf::IndexOutOfRange when
// the element has fewer children.
std::string childMarkup(pugi::xml_node game, size_t index);

// Puts `picture` into `image` as the runtime sprite `key`, white, shown and enabled.
void showPicture(pf::Image& image, const std::string& key, pf::Picture picture);
// The big banner's frame: the parent of `panel` turns its image white and shows its second child;
// the picture takes touches.
void showBigBannerFrame(pf::GameObject& panel, pf::Image& picture);

}  // namespace promo
