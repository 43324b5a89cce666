#pragma once
// A promotion panel that loads its content: fetches the feed, takes its game's picture address and
// link, downloads the picture, shows it and caches picture and link in the preferences. A tap
// opens the cached link. Which game and keys is set by the name of the panel's image object.
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "platform/core/Script.h"
#include "platform/media/Picture.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Image.h"

class SmallAd : public pf::Script {
 public:
  // Failed picture downloads that restart the fetch, per scene, each after a longer wait.
  static constexpr int kPictureRetries = 3;

  std::string url;  // the feed address; empty: nothing is fetched
  std::string xmlPathPattern;
  std::string tempLink;
  std::string ImageLink;
  std::shared_ptr<pf::WebRequest> www;
  std::string txt;
  std::shared_ptr<pugi::xml_document> xmlDoc;
  pf::Ref<pf::Image> BigAdImage;
  pugi::xpath_node_set myNodeList;
  pf::Picture tempSpr;

  void start() override;

  void ShowAdGame();
  void LoadGameSpr(const pf::Picture& spr);

 private:
  pf::Sequence DownloadAndSaveXML();
  pf::Sequence waitForExit();
  pf::Sequence waitForAds();
  pf::Sequence GetText2(std::string address);
  pf::Sequence GetText(std::string address);
  pf::Sequence retryAfter(double seconds);
  void readGames(const char* path, const char* linkKey);

  int pictureFailures_ = 0;
};
