#pragma once
// A promotion panel that only shows what is cached: when its scene starts it shows the cached
// picture of its panel, chosen by this object's name, also offline.
#include "platform/core/Script.h"
#include "platform/media/Picture.h"
#include "platform/ui/Image.h"

class smartBannerScript : public pf::Script {
 public:
  static pf::Ref<smartBannerScript> instance;

  pf::Picture newPhoto;
  pf::Ref<pf::Image> tempImage;

  void start() override;
  void ShowBannerAds();
};
