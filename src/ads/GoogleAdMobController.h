#pragma once
// The ad controller: one for the whole run. It sets up the advertising layer, loads a banner and
// an interstitial once the layer is ready, loads and shows every other kind on request, shows an
// app-open ad when the game comes back to the foreground, and logs every ad event.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdFormats.h"
#include "platform/core/Script.h"

class GoogleAdMobController : public pf::Script {
 public:
  using EventList = std::vector<std::function<void()>>;
  static pf::Ref<GoogleAdMobController> Instance;
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  std::chrono::system_clock::time_point appOpenExpireTime;
  std::shared_ptr<pf::ads::AppOpenAd> appOpenAd;
  std::shared_ptr<pf::ads::BannerView> bannerView;
  std::shared_ptr<pf::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<pf::ads::RewardedAd> rewardedAd;
  std::shared_ptr<pf::ads::RewardedInterstitialAd> rewardedInterstitialAd;

  EventList OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent, OnUserEarnedRewardEvent,
      OnAdClosedEvent;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void RequestBannerAd();
  void ShowBannerAd();
  void RemoveBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  bool IsAppOpenAdAvailable() const;
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();
  void OnAppStateChanged(pf::ads::AppState state);
  void OpenAdInspector();
  void LoadUmpScene();
  void setAdOpenBoolOn();

 private:
  pf::ads::AdRequest CreateAdRequest() const;
  void PrintStatus(const std::string& message) const;
  // Logs each event of a full-screen ad with `what` ("Interstitial ad") and fires the lists.
  void attachEvents(pf::ads::AdEvents& ad, const std::string& what);
  // The log lines of one kind's load; `events` names the kind in its event lines.
  struct LoadLines {
    const char* failedWithError;
    const char* failed;
    const char* loaded;
    const char* events;
  };
  // A load's completion: logs it, and on success keeps the ad in `slot` and attaches its events.
  template <class Ad>
  pf::ads::LoadCallback<Ad> storeLoaded(std::shared_ptr<Ad> GoogleAdMobController::*slot, LoadLines lines);
  pf::Sequence ReloadInterstitial();
  int appStateListener_ = 0;
};

// "{0} (currency: {1}, value: {2}" with the kind's sentence, the currency and the value.
std::string paidEventLine(const std::string& sentence, const pf::ads::AdValue& value);
