/*
 * Restores the panel picture that SmallAd cached: the flag tells whether one was stored, then the
 * text is decoded from Base64 and the bytes into a picture. Each step that fails returns before
 * showPicture, so nothing half decoded is shown.
 */
#include "ads/smartBannerScript.h"

#include "ads/PromoFeed.h"
#include "platform/core/Log.h"
#include "platform/media/Base64.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

Ref<smartBannerScript> smartBannerScript::instance;

void smartBannerScript::start() {
  instance = Ref<smartBannerScript>(this);
  const promo::Panel& panel = promo::panelForBanner(gameObject().name);
  if (PlayerPrefs::getInt(panel.flagKey) != 1) return;
  // A damaged cache leaves the panel hidden; the next download writes a good one.
  auto bytes = base64Decode(PlayerPrefs::getString(panel.pictureKey));
  if (!bytes) {
    Log::warning(std::string("the cached picture under \"") + panel.pictureKey + "\" is not Base64");
    return;
  }
  std::string why;
  auto picture = decodePicture(*bytes, &why);
  if (!picture) {
    Log::warning(std::string("the cached picture under \"") + panel.pictureKey + "\" cannot be shown: " + why);
    return;
  }
  // Kept in a member, so the picture outlives this call.
  newPhoto = std::move(*picture);
  promo::showPicture(*tempImage, panel.pictureKey, newPhoto);
  // The string_view makes this a comparison of characters, not of addresses.
  if (panel.bannerName == std::string_view("AdPanelPBBig")) promo::showBigBannerFrame(gameObject(), *tempImage);
}

void smartBannerScript::ShowBannerAds() {}
