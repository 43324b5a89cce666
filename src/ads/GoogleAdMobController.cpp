/*
 * Runs the advertising layer for the whole game from one surviving object. start configures the
 * layer and initializes it, and the completion callback queues the first banner and interstitial
 * requests for an update. Full-screen kinds share one path: storeLoaded builds the load callback,
 * which puts the ad in its member and has attachEvents wire logging and listener lists. The banner
 * wires its own handlers. Callbacks may outlive the object, so they hold a Ref and test it before
 * use.
 */
#include "ads/GoogleAdMobController.h"

#include "ads/AdSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;
using namespace pf::ads;

Ref<GoogleAdMobController> GoogleAdMobController::Instance;

namespace {
// Empty functions are skipped. The list is walked in place, so a listener must not add to or
// remove from the list that is calling it.
void fire(const GoogleAdMobController::EventList& list) {
  for (const auto& fn : list)
    if (fn) fn();
}
}  // namespace

std::string paidEventLine(const std::string& sentence, const AdValue& value) {
  return sentence + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

void GoogleAdMobController::awake() {
  // The first copy to wake wins. A later one destroys its own game object and returns before it
  // can replace Instance or the GameManager hook.
  if (Instance && Instance.get() != this) {
    destroy(Ref<GameObject>(&gameObject()));
    return;
  }
  gameObject().setParent({});
  Instance = Ref<GoogleAdMobController>(this);
  dontDestroyOnLoad(Ref<GameObject>(&gameObject()));
  // Captures nothing and looks Instance up at call time, so the hook does nothing once the
  // controller is gone.
  GameManager::showInterstitial = [] {
    if (Instance) Instance->ShowInterstitialAd();
  };
}

void GoogleAdMobController::onDestroy() {
  // A duplicate is destroyed too, and without this test it would remove the hook that belongs to
  // the surviving controller.
  if (Instance.get() != this) return;
  GameManager::showInterstitial = {};
  AppStateEventNotifier::unsubscribe(appStateListener_);
}

void GoogleAdMobController::start() {
  if (Instance.get() != this) return;
  // Settings and request configuration go in before initialize, because its callback leads to the
  // first ad requests, which depend on them.
  ads_config::applyToLayer();
  MobileAds::setiOSAppPauseOnBackground(true);
  // The players are children: every request is child-directed.
  MobileAds::setRequestConfiguration({TagForChildDirectedTreatment::True, ads_config::testDevices()});
  Ref<GoogleAdMobController> self(this);
  MobileAds::initialize([self] {
    if (!self) return;
    self->PrintStatus("Initialization complete.");
    // The requests wait for an update instead of running inside the initialization callback. self
    // is tested again because the object may be destroyed between the two.
    MobileAdsEventExecutor::executeInUpdate([self] {
      if (!self) return;
      self->RequestBannerAd();
      self->RequestAndLoadInterstitialAd();
    });
  });
  appStateListener_ = AppStateEventNotifier::subscribe([self](AppState s) {
    if (self) self->OnAppStateChanged(s);
  });
}

AdRequest GoogleAdMobController::CreateAdRequest() const { return AdRequest{{ads_config::keyword()}}; }

void GoogleAdMobController::PrintStatus(const std::string& message) const { Log::info(message); }

// The handlers stay with the ad after this call returns, so they capture by copy: what may be a
// temporary string, and references to it or to the local helpers would dangle.
void GoogleAdMobController::attachEvents(AdEvents& ad, const std::string& what) {
  Ref<GoogleAdMobController> self(this);
  auto log = [self](std::string line) {
    if (self) self->PrintStatus(line);
  };
  // Takes a pointer to the member list, not the list's contents, so listeners added after the ad
  // was loaded are still called when the event comes.
  auto fireList = [self](EventList GoogleAdMobController::*list) {
    if (self) fire((*self).*list);
  };
  ad.OnAdFullScreenContentOpened = [=] {
    // The test relies on the exact name given by RequestAndLoadAppOpenAd: "App open ad" logs "App
    // open ad opened.", while "Rewarded ad" logs "Rewarded ad opening."
    log(what + (what == "App open ad" ? " opened." : " opening."));
    fireList(&GoogleAdMobController::OnAdOpeningEvent);
  };
  ad.OnAdFullScreenContentClosed = [=] {
    log(what + " closed.");
    fireList(&GoogleAdMobController::OnAdClosedEvent);
  };
  ad.OnAdImpressionRecorded = [=] { log(what + " recorded an impression."); };
  ad.OnAdClicked = [=] { log(what + " recorded a click."); };
  ad.OnAdFullScreenContentFailed = [=](AdError e) { log(what + " failed to show with error: " + e.message); };
  ad.OnAdPaid = [=](AdValue v) { log(paidEventLine(what + " received a paid event.", v)); };
}

// slot names the member to fill, so one body serves the interstitial, rewarded, rewarded
// interstitial and app-open kinds. lines is copied into the callback, but its pointers are not, so
// the texts must live as long as the callback; the callers pass string literals.
template <class Ad>
LoadCallback<Ad> GoogleAdMobController::storeLoaded(std::shared_ptr<Ad> GoogleAdMobController::*slot,
                                                    LoadLines lines) {
  Ref<GoogleAdMobController> self(this);
  return [self, slot, lines](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
    if (!self) return;
    // An error is reported first, then a missing ad without one. Both return before slot is
    // written, so an ad already held there stays.
    if (error) return self->PrintStatus(lines.failedWithError + error->message);
    if (!ad) return self->PrintStatus(lines.failed);
    self->PrintStatus(lines.loaded);
    (*self).*slot = ad;
    // Attached once the ad is stored, so its events are logged and passed on from here.
    self->attachEvents(*ad, lines.events);
  };
}

// --- banner ---

void GoogleAdMobController::RequestBannerAd() {
  PrintStatus("Requesting Banner ad.");
  // Drops the previous banner first, so that the controller holds one at a time and the old one is
  // told to go.
  DestroyBannerAd();
  bannerView = std::make_shared<BannerView>(ads_config::unit("banner"), AdSize::fullWidthAdaptive(), AdPosition::Top);
  Ref<GoogleAdMobController> self(this);
  // Handlers are set before LoadAd so that none of its events can be missed. Unlike storeLoaded,
  // these also fire the loaded and failed-to-load lists.
  bannerView->OnBannerAdLoaded = [self] {
    if (!self) return;
    self->PrintStatus("Banner ad loaded.");
    fire(self->OnAdLoadedEvent);
  };
  bannerView->OnBannerAdLoadFailed = [self](LoadAdError e) {
    if (!self) return;
    self->PrintStatus("Banner ad failed to load with error: " + e.message);
    fire(self->OnAdFailedToLoadEvent);
  };
  bannerView->OnAdFullScreenContentOpened = [self] {
    if (!self) return;
    self->PrintStatus("Banner ad opening.");
    fire(self->OnAdOpeningEvent);
  };
  bannerView->OnAdFullScreenContentClosed = [self] {
    if (!self) return;
    self->PrintStatus("Banner ad closed.");
    fire(self->OnAdClosedEvent);
  };
  bannerView->OnAdPaid = [self](AdValue v) {
    if (self) self->PrintStatus(paidEventLine("Banner ad received a paid event.", v));
  };
  bannerView->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowBannerAd() {
  // Tests for a requested banner, not a finished load: bannerView is set as soon as
  // RequestBannerAd runs.
  if (!bannerView) {
    PrintStatus("Banner ad is not loaded.");
    return;
  }
  bannerView->Show();
}

void GoogleAdMobController::RemoveBannerAd() {
  // Hiding keeps the view, so ShowBannerAd can bring it back. After DestroyBannerAd a new request
  // is needed.
  if (bannerView) bannerView->Hide();
}

void GoogleAdMobController::DestroyBannerAd() {
  if (!bannerView) return;
  // Destroy is called explicitly because reset gives up just this reference, and another holder
  // could keep the object alive.
  bannerView->Destroy();
  bannerView.reset();
}

// --- interstitial ---

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
  PrintStatus("Requesting Interstitial ad.");
  // The slot is empty from here until the load succeeds, and ShowInterstitialAd reports "not
  // ready" meanwhile.
  DestroyInterstitialAd();
  InterstitialAd::Load(ads_config::unit("interstitial"), CreateAdRequest(),
                       storeLoaded(&GoogleAdMobController::interstitialAd,
                                   {"Interstitial ad failed to load with error: ", "Interstitial ad failed to load.",
                                    "Interstitial ad loaded.", "Interstitial ad"}));
}

void GoogleAdMobController::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    interstitialAd->Show();
    PrintStatus("Interstitial ad is shown");
  } else {
    PrintStatus("Interstitial ad is not ready yet.");
  }
  // Started after a successful show and after a miss alike, so a failed load is also followed by a
  // new request.
  startSequence("ReloadInterstitial", &GoogleAdMobController::ReloadInterstitial);
}

Sequence GoogleAdMobController::ReloadInterstitial() {
  // The request destroys the ad in the slot, so the wait keeps that from happening right after
  // Show.
  co_await wait(3);
  RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

// --- rewarded ---

void GoogleAdMobController::RequestAndLoadRewardedAd() {
  PrintStatus("Requesting Rewarded ad.");
  // Nothing is destroyed first, unlike for the interstitial: an earlier rewarded ad stays in its
  // slot until a new one has loaded.
  RewardedAd::Load(ads_config::unit("rewarded"), CreateAdRequest(),
                   storeLoaded(&GoogleAdMobController::rewardedAd,
                               {"Rewarded ad failed to load with error: ", "Rewarded ad failed to load.",
                                "Rewarded ad loaded.", "Rewarded ad"}));
}

void GoogleAdMobController::ShowRewardedAd() {
  if (!rewardedAd) {
    PrintStatus("Rewarded ad is not ready yet.");
    return;
  }
  Ref<GoogleAdMobController> self(this);
  rewardedAd->Show([self](Reward r) {
    // The cast drops any fraction, so an amount of 10 is logged as "10" without decimals.
    if (self) self->PrintStatus("Rewarded ad granted a reward: " + std::to_string(int64_t(r.amount)));
  });
}

// --- rewarded interstitial (its messages keep their historical spellings) ---

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
  PrintStatus("Requesting Rewarded Interstitial ad.");
  // As with the rewarded kind, an earlier ad is kept until its replacement arrives.
  RewardedInterstitialAd::Load(ads_config::unit("rewardedInterstitial"), CreateAdRequest(),
                               storeLoaded(&GoogleAdMobController::rewardedInterstitialAd,
                                           {"Rewarded intersitial ad failed to load with error: ",
                                            "Rewarded intersitial ad failed to load.",
                                            "Rewarded interstitial ad loaded.", "Rewarded intersitial ad"}));
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    PrintStatus("Rewarded Interstitial ad is not ready yet.");
    return;
  }
  Ref<GoogleAdMobController> self(this);
  rewardedInterstitialAd->Show([self](Reward r) {
    if (self) self->PrintStatus("Rewarded interstitial granded a reward: " + std::to_string(int64_t(r.amount)));
  });
}

// --- app open ---

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
  // The null test must come first, as it guards the CanShowAd call. The time limit is strict: an
  // ad loaded at 08:00 counts as available until just before 12:00.
  return appOpenAd && appOpenAd->CanShowAd() && MobileAds::now() < appOpenExpireTime;
}

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
  PrintStatus("Requesting App Open ad.");
  DestroyAppOpenAd();
  Ref<GoogleAdMobController> self(this);
  auto store = storeLoaded(&GoogleAdMobController::appOpenAd,
                           {"App open ad failed to load with error: ", "App open ad failed to load.",
                            "App Open ad loaded. Please background the app and return.", "App open ad"});
  AppOpenAd::Load(ads_config::unit("appOpen"), ScreenOrientation::Portrait, CreateAdRequest(),
                  [self, store](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
                    // Called with copies left intact, since ad and error are read again below. The
                    // four hours run from the end of a successful load, not from the request; a
                    // failed one leaves the expiry time alone.
                    store(ad, error);
                    if (self && ad && !error) self->appOpenExpireTime = MobileAds::now() + APPOPEN_TIMEOUT;
                  });
}

void GoogleAdMobController::ShowAppOpenAd() {
  // Returns without a log line when there is no ad or it has expired, so coming to the foreground
  // then shows nothing.
  if (!IsAppOpenAdAvailable()) return;
  appOpenAd->Show();
  RequestAndLoadAppOpenAd();
}

void GoogleAdMobController::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

void GoogleAdMobController::OnAppStateChanged(AppState state) {
  PrintStatus("App State is " + toString(state));
  Ref<GoogleAdMobController> self(this);
  // The state is logged at once, but showing waits for an update. Other states are queued as well
  // and do nothing there.
  MobileAdsEventExecutor::executeInUpdate([self, state] {
    if (self && state == AppState::Foreground) self->ShowAppOpenAd();
  });
}

void GoogleAdMobController::OpenAdInspector() {
  PrintStatus("Opening Ad inspector.");
  Ref<GoogleAdMobController> self(this);
  MobileAds::openAdInspector([self](std::optional<AdError> error) {
    if (!self) return;
    // The callback runs for both outcomes; an empty error means that the inspector opened.
    if (error) self->PrintStatus("Ad inspector failed to open with error: " + error->message);
    else self->PrintStatus("Ad inspector opened successfully.");
  });
}

void GoogleAdMobController::LoadUmpScene() { SceneManager::loadScene("GoogleUmpScene"); }

void GoogleAdMobController::setAdOpenBoolOn() { PlayerPrefs::setInt("appOpenAd", 0); }
