// Arbitrary bytes as a promotion feed, and as a cached picture: reading the games out of a feed
// and decoding a cache entry must never crash, whatever arrives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/PromoFeed.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/media/Base64.h"
#include "platform/media/Picture.h"

namespace {

void readFeed(std::string_view text) {
  pugi::xml_document doc;
  if (!promo::loadFeed(doc, text)) return;
  for (const char* path : {"//data/game1", "//data/game2", "//data/game3"}) {
    for (const pugi::xpath_node& node : promo::selectGames(doc, path)) {
      try {
        promo::childMarkup(node.node(), 0);
        promo::childMarkup(node.node(), 1);
      } catch (const pf::IndexOutOfRange&) {
        // a game element without picture and link: the script's guard reports it
      }
    }
  }
}

void decodeCache(std::string_view text) {
  if (auto bytes = pf::base64Decode(text)) pf::decodePicture(*bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (pf::Log::setEcho(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  readFeed(text);
  decodeCache(text);
  return 0;
}
