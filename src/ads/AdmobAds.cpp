/*
 * Keeps one ad object alive across scene loads, with its banner, interstitial and rewarded video.
 * awake settles which copy survives, start requests the banner and the interstitial for that copy,
 * and the interstitial and rewarded show methods request a new ad as they go. Load callbacks fill
 * those two members later, so showing has to cope with an empty one.
 */
#include "ads/AdmobAds.h"

#include <exception>

#include "ads/AdSettings.h"
#include "ads/RewardVideoScript.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace pf;
using namespace pf::ads;

Ref<AdmobAds> AdmobAds::Instance;

void AdmobAds::awake() {
  if (Instance && Instance.get() != this) {
    destroy(Ref<GameObject>(&gameObject()));
    return;
  }
  gameObject().setParent({});
  Instance = Ref<AdmobAds>(this);
  dontDestroyOnLoad(Ref<GameObject>(&gameObject()));
}

void AdmobAds::start() {
  // A duplicate that awake has given up for destruction must not request ads of its own.
  if (Instance.get() != this) return;
  RequestBanner();
  RequestInterstitial();
}

void AdmobAds::RequestBanner() {
  bannerview = std::make_shared<BannerView>(ads_config::unit("banner"), AdSize::SmartBanner(), AdPosition::Top);
  bannerview->LoadAd(AdRequest{});
  ShowBannerAd();
}

void AdmobAds::ShowBannerAd() {
  try {
    if (bannerview) bannerview->Show();
  } catch (const std::exception&) {
    // A banner that cannot show leaves the scene as it is.
  }
}

void AdmobAds::RemoveBannerAd() {}

void AdmobAds::RequestInterstitial() {
  Ref<AdmobAds> self(this);
  InterstitialAd::Load(ads_config::unit("interstitial"), AdRequest{},
                       [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
                         // The error is ignored and the pointer stored as it comes, so the show
                         // method tests it for null. self is tested because the load may finish
                         // after the script is gone.
                         if (self) self->interstitial = ad;
                       });
}

void AdmobAds::showInterStetialAds() {
  try {
    if (interstitial && interstitial->CanShowAd()) interstitial->Show();
    // Reached whether or not an ad was shown, so a failed load gets another try here; an exception
    // from Show skips it.
    RequestInterstitial();
  } catch (const std::exception& e) {
    Log::info(e.what());
  }
}

void AdmobAds::RequistRewardedAd() {
  Ref<AdmobAds> self(this);
  RewardedAd::Load(ads_config::unit("rewarded"), AdRequest{},
                   [self](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) {
                     if (self) self->rewardedAd = ad;
                   });
}

void AdmobAds::showRewardedAds() {
  try {
    if (rewardedAd && rewardedAd->CanShowAd()) {
      rewardedAd->Show([](Reward r) {
        Log::info("HandleRewardedAdRewarded event received for " + std::to_string(int64_t(r.amount)) + " " + r.type);
        Log::info("Give Reward");
      });
      RewardVideoScript::Instance->GiveReward();
      RequistRewardedAd();
    } else {
      // start requests no rewarded video, so without an earlier RequistRewardedAd the first
      // attempt ends here.
      RequistRewardedAd();
      RewardVideoScript::Instance->videoNotAvailable();
    }
  } catch (const std::exception& e) {
    Log::info(e.what());
  }
}
