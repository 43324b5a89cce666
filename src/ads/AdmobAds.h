#pragma once
// The older ad script: one for the whole run. It shows a top banner and loads an interstitial when
// it starts, and serves the rewarded video of the reward locks.
#include <memory>

#include "platform/ads/AdFormats.h"
#include "platform/core/Script.h"

class AdmobAds : public pf::Script {
 public:
  static pf::Ref<AdmobAds> Instance;

  std::shared_ptr<pf::ads::BannerView> bannerview;
  std::shared_ptr<pf::ads::RewardedAd> rewardedAd;
  std::shared_ptr<pf::ads::InterstitialAd> interstitial;

  void awake() override;
  void start() override;

  void ShowBannerAd();
  void RemoveBannerAd();
  void showInterStetialAds();
  void showRewardedAds();
  void RequistRewardedAd();

 private:
  void RequestBanner();
  void RequestInterstitial();
};
