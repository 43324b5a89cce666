/*
 * Runs the promotion panel as a chain of sequences that hand over through members.
 * DownloadAndSaveXML starts GetText2 to fill xmlDoc, reads the picture address and link out of it
 * with readGames, then starts GetText to fetch the picture, which LoadGameSpr shows and caches.
 * The steps are tied by fixed waits, not by waiting for each other's end.
 */
#include "ads/SmallAd.h"

#include "ads/PromoFeed.h"
#include "platform/core/Log.h"
#include "platform/media/Base64.h"
#include "platform/net/LinkOpener.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

void SmallAd::start() {
  if (url.empty()) return;
  startSequence("DownloadAndSaveXML", &SmallAd::DownloadAndSaveXML);
  startSequence("waitForExit", &SmallAd::waitForExit);
}

// Leads to a second read of the feed: 10 seconds here and 25 in waitForAds start it about 35
// seconds after start.
Sequence SmallAd::waitForExit() {
  co_await wait(10);
  startSequence("waitForAds", &SmallAd::waitForAds);
}

Sequence SmallAd::waitForAds() {
  co_await wait(25);
  startSequence("DownloadAndSaveXML", &SmallAd::DownloadAndSaveXML);
}

Sequence SmallAd::DownloadAndSaveXML() {
  www = WebRequest::get(url);
  if (!www->error().empty()) {
    Log::info("Error");
    startSequence("waitForAds", &SmallAd::waitForAds);
    co_await wait(0.5);
    co_return;
  }
  // Each run gets a new document, shared so that a GetText2 still waiting keeps its own alive. The
  // nodes in myNodeList point into a document and must not be used after it is gone.
  xmlDoc = std::make_shared<pugi::xml_document>();
  startSequence("GetText2", &SmallAd::GetText2, url);
  // The feed has one second to arrive and be parsed. A slower answer is not read by this run, and
  // ImageLink then keeps its earlier value.
  co_await wait(1);

  const promo::Panel* panel = BigAdImage ? promo::panelForImage(BigAdImage->gameObject().name) : nullptr;
  myNodeList = promo::selectGames(*xmlDoc, "//data/game1");
  if (panel) readGames(panel->path, panel->linkKey);
  startSequence("GetText", &SmallAd::GetText, ImageLink);
  co_await wait(0.5);
}

// The last matching element wins.
void SmallAd::readGames(const char* path, const char* linkKey) {
  xmlPathPattern = path;
  myNodeList = promo::selectGames(*xmlDoc, path);
  for (const pugi::xpath_node& node : myNodeList) {
    ImageLink = promo::childMarkup(node.node(), 0);
    tempLink = promo::childMarkup(node.node(), 1);
  }
  PlayerPrefs::setString(linkKey, tempLink);
}

Sequence SmallAd::GetText2(std::string address) {
  auto request = WebRequest::get(address);
  auto doc = xmlDoc;  // this fetch's document, also when the answer comes after the next fetch began
  co_await request->send();
  if (!request->error().empty()) {
    Log::info(request->error());
    co_return;
  }
  txt = request->text();
  std::string why;
  if (!promo::loadFeed(*doc, txt, &why)) Log::warning("the feed at " + address + " is not XML: " + why);
}

Sequence SmallAd::GetText(std::string address) {
  if (address.empty()) co_return;  // no feed read yet: there is no picture to fetch
  www = WebRequest::getPicture(address);
  co_await www->send();
  if (const Picture* picture = www->picture()) {
    pictureFailures_ = 0;
    tempSpr = *picture;
    LoadGameSpr(tempSpr);
  } else {
    Log::info(www->error());
    // A picture that keeps failing must not hammer the server: back off, and give up for this scene.
    if (++pictureFailures_ <= kPictureRetries)
      startSequence("retryAfter", &SmallAd::retryAfter, double(1 << (pictureFailures_ - 1)));
    else
      Log::warning("the picture at " + address + " failed " + std::to_string(pictureFailures_) +
                   " times; no more tries in this scene");
  }
  www.reset();
}

// The waits are 1, 2 and 4 seconds for the first three failures in a row; a fourth starts no
// retry, and a success sets the count back to 0. The retry begins with the feed, so a changed
// picture address is picked up.
Sequence SmallAd::retryAfter(double seconds) {
  co_await wait(seconds);
  startSequence("DownloadAndSaveXML", &SmallAd::DownloadAndSaveXML);
}

void SmallAd::LoadGameSpr(const Picture& spr) {
  Image& image = *BigAdImage;
  const promo::Panel* panel = promo::panelForImage(image.gameObject().name);
  promo::showPicture(image, panel ? panel->pictureKey : image.gameObject().name, spr);
  image.raycastTarget = true;
  if (!panel) return;
  // Preferences hold text, so the picture is stored as Base64 of a JPEG; smartBannerScript decodes
  // it in the reverse order.
  std::string cached = base64Encode(encodeJpeg(spr));
  // Compared by address, which relies on panelForImage returning the same entry for the same name.
  if (panel == promo::panelForImage("SmallAd")) {
    PlayerPrefs::setInt(panel->flagKey, 1);
    PlayerPrefs::setString(panel->pictureKey, cached);
  } else {
    PlayerPrefs::setString(panel->pictureKey, cached);
    PlayerPrefs::setInt(panel->flagKey, 1);
  }
  if (panel == promo::panelForImage("BigBanner")) promo::showBigBannerFrame(image.gameObject(), image);
}

void SmallAd::ShowAdGame() {
  const promo::Panel* panel = BigAdImage ? promo::panelForImage(BigAdImage->gameObject().name) : nullptr;
  if (!panel) return;
  // Read from the preferences, not from tempLink, so a link stored in an earlier run also opens.
  LinkOpener::open(PlayerPrefs::getString(panel->linkKey));
}
