/*
 * Runs the ad scripts in a simulated world and judges them by the exact text of their log lines,
 * by the objects in the scene, by the time scale and by the saved preferences. A test first calls
 * controller(), which loads the start scene and lets the first ads arrive, then drives the scripts
 * directly and moves the world on in seconds or frames. Settings placed in Config must come before
 * that call, while direct changes to the ad layer's settings come after it, because start-up
 * applies the configuration. The lock tests reuse the same fixture and add a small scene of locks
 * to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdmobAds.h"
#include "ads/GoogleAdMobController.h"
#include "ads/RewardVideoScript.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/Config.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/kit/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

using namespace pf;
using namespace std::chrono;

namespace {

// Compares the whole text, so a line that merely contains the words is not counted. SetUp clears
// the log, so a count covers one test, start-up included.
size_t linesWith(const std::string& text) {
  auto tail = Log::tail();
  return size_t(std::count_if(tail.begin(), tail.end(), [&](const LogLine& l) { return l.text == text; }));
}

struct AdControllers : ::testing::Test {
  // Runs once per suite, and so again for RewardLocks, which inherits it; the same scene names are
  // then registered a second time.
  static void SetUpTestSuite() {
    SceneManager::registerScene("adsFirst", [] {
      GameObject::create("GoogleAdMobController")->addComponent<GoogleAdMobController>();
      GameObject::create("AdmobAds")->addComponent<AdmobAds>();
    });
    // The second controller sits under Holder, so a test can look for this copy by its parent
    // although the surviving one has the same name.
    SceneManager::registerScene("adsAgain", [] {
      GameObject::create("Holder");
      GameObject::create("GoogleAdMobController", GameObject::find("Holder"))->addComponent<GoogleAdMobController>();
      GameObject::create("AdmobAds")->addComponent<AdmobAds>();
    });
  }
  void SetUp() override {
    Log::clear();
    ads::MobileAds::reset();
    Config::clear();
    // With loads taking 0.2 s, a wait of 0.3 s after a request is enough to see its result.
    Config::set("ads.loadDelay", "0.2");
  }
  void TearDown() override {
    ads::MobileAds::reset();
    // An open ad panel sets the global time scale to 0, and a test may end with the panel still
    // up.
    Time::setTimeScale(1);
  }
  Ref<GoogleAdMobController> controller() {
    world.loadScene("adsFirst");
    world.seconds(0.7);  // the layer initialises, then the banner and interstitial load
    return GoogleAdMobController::Instance;
  }
  TestWorld world;
};

TEST_F(AdControllers, StartUpLoadsABannerAndAnInterstitialOnceTheLayerIsReady) {
  auto c = controller();
  for (const char* line : {"Initialization complete.", "Requesting Banner ad.", "Banner ad loaded.",
                           "Requesting Interstitial ad.", "Interstitial ad loaded."})
    EXPECT_EQ(linesWith(line), 1u) << line;
  EXPECT_TRUE(c->interstitialAd);
  EXPECT_TRUE(c->bannerView && c->bannerView->visible());
}

TEST_F(AdControllers, ShowingWithNothingLoadedStillRequestsANewInterstitialThreeSecondsLater) {
  // Has to precede controller(), so that the interstitial requested at start-up already fails.
  Config::set("ads.fill", "never");
  auto c = controller();
  EXPECT_EQ(linesWith("Interstitial ad failed to load with error: No fill."), 1u);
  c->ShowInterstitialAd();
  EXPECT_EQ(linesWith("Interstitial ad is not ready yet."), 1u);
  // The one request counted here is the one from start-up. At 2.9 s the retry is not due; the next
  // 0.2 s brings the total to 3.1 s, past the three-second wait.
  world.seconds(2.9);
  EXPECT_EQ(linesWith("Requesting Interstitial ad."), 1u);
  world.seconds(0.2);
  EXPECT_EQ(linesWith("Requesting Interstitial ad."), 2u);
}

TEST_F(AdControllers, TheGameManagerShowsTheInterstitialAsAPanelOverThePausedGame) {
  controller();
  ASSERT_TRUE(GameManager::showInterstitial);
  GameManager::showInterstitial();
  EXPECT_EQ(linesWith("Interstitial ad is shown"), 1u);
  EXPECT_TRUE(GameObject::find("HouseAdPanel"));
  EXPECT_EQ(Time::timeScale(), 0);
  world.frames(1);
  EXPECT_EQ(linesWith("Interstitial ad opening."), 1u);
  EXPECT_EQ(linesWith("Interstitial ad recorded an impression."), 1u);
  EXPECT_EQ(linesWith("Interstitial ad received a paid event. (currency: USD, value: 0"), 1u);
}

TEST_F(AdControllers, AnAppOpenAdLivesFourHours) {
  // A clock the test moves by hand: world.seconds() advances the game but leaves this one
  // standing, so the ad's age changes only through the += and -= below.
  auto clock = system_clock::time_point{} + hours(10);
  ads::MobileAds::settings().clock = [&] { return clock; };
  auto c = controller();
  ads::MobileAds::settings().clock = [&] { return clock; };  // start() applied the configuration
  c->RequestAndLoadAppOpenAd();
  world.seconds(0.3);
  ASSERT_TRUE(c->appOpenAd);
  clock += hours(3) + minutes(59);
  EXPECT_TRUE(c->IsAppOpenAdAvailable());
  // Loaded at hour 10, the ad is still good at 13:59 and expired at 14:00, so an age of exactly
  // four hours already counts as too old.
  clock += minutes(1);
  EXPECT_FALSE(c->IsAppOpenAdAvailable());
  ads::AppStateEventNotifier::notify(ads::AppState::Foreground);
  world.frames(3);
  EXPECT_EQ(linesWith("App State is Foreground"), 1u);
  EXPECT_FALSE(GameObject::find("HouseAdPanel"));

  // Back to an age of 3 h 59 min: the same foreground event that showed nothing a moment ago now
  // opens the panel.
  clock -= minutes(1);
  ads::AppStateEventNotifier::notify(ads::AppState::Foreground);
  world.frames(3);
  EXPECT_TRUE(GameObject::find("HouseAdPanel"));
  // One request is the test's own; the other was made by the controller itself around the
  // foreground events.
  EXPECT_EQ(linesWith("Requesting App Open ad."), 2u);
}

TEST_F(AdControllers, ALaterCopyOfEitherScriptDestroysItselfAndTheFirstKeepsRunning) {
  auto first = controller();
  auto firstAds = AdmobAds::Instance;
  world.loadScene("adsAgain");
  // Gives the duplicates time to remove themselves before the objects are counted.
  world.frames(2);
  EXPECT_EQ(GoogleAdMobController::Instance, first);
  EXPECT_EQ(AdmobAds::Instance, firstAds);
  EXPECT_TRUE(first && firstAds);
  EXPECT_FALSE(GameObject::find("Holder")->findChild("GoogleAdMobController"));
  EXPECT_EQ(GameObject::findObjectsOfType<GoogleAdMobController>().size(), 1u);
  EXPECT_EQ(GameObject::findObjectsOfType<AdmobAds>().size(), 1u);
}

// The two rewarded kinds say every step in their own words (the interstitial one keeps its
// historical spellings): not ready, requested, loaded, opened, closed, and the reward.
TEST_F(AdControllers, TheRewardedKindsLogEachStepInTheirOwnWords) {
  // Member pointers let one loop drive both kinds through the same steps; each string must match
  // its log line letter for letter, misspellings included.
  struct Case {
    void (GoogleAdMobController::*load)();
    void (GoogleAdMobController::*show)();
    const char* notReady;
    const char* requesting;
    const char* loaded;
    const char* opening;
    const char* closed;
    const char* granted;
  };
  const Case cases[] = {
      {&GoogleAdMobController::RequestAndLoadRewardedAd, &GoogleAdMobController::ShowRewardedAd,
       "Rewarded ad is not ready yet.", "Requesting Rewarded ad.", "Rewarded ad loaded.", "Rewarded ad opening.",
       "Rewarded ad closed.", "Rewarded ad granted a reward: 1"},
      {&GoogleAdMobController::RequestAndLoadRewardedInterstitialAd,
       &GoogleAdMobController::ShowRewardedInterstitialAd, "Rewarded Interstitial ad is not ready yet.",
       "Requesting Rewarded Interstitial ad.", "Rewarded interstitial ad loaded.", "Rewarded intersitial ad opening.",
       "Rewarded intersitial ad closed.", "Rewarded interstitial granded a reward: 1"},
  };
  auto c = controller();
  // Without a delay the Close button is active by the time the loop looks for it, two frames after
  // the ad is shown.
  ads::MobileAds::settings().closeDelay = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.requesting);
    ((*c).*k.show)();
    EXPECT_EQ(linesWith(k.notReady), 1u);
    ((*c).*k.load)();
    EXPECT_EQ(linesWith(k.requesting), 1u);
    world.seconds(0.3);
    EXPECT_EQ(linesWith(k.loaded), 1u);
    ((*c).*k.show)();
    world.frames(2);
    EXPECT_EQ(linesWith(k.opening), 1u);
    Ref<GameObject> close = GameObject::find("HouseAdPanel")->findChild("Close");
    ASSERT_TRUE(close && close->activeSelf());
    // Calls the button's handlers directly, so no pointer position or layout is involved.
    for (auto& click : close->getComponent<Button>()->onClick) click();
    world.frames(2);
    EXPECT_EQ(linesWith(k.closed), 1u);
    EXPECT_EQ(linesWith(k.granted), 1u);
    // Closing must also resume the game, or the next kind would start with time stopped.
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

// The value is printed as given: 1250 stays 1250, with no scaling or decimals.
TEST(PaidEventLine, HasTheSentenceCurrencyAndValueAndNoClosingParenthesis) {
  EXPECT_EQ(paidEventLine("Banner ad received a paid event.", {"EUR", 1250}),
            "Banner ad received a paid event. (currency: EUR, value: 1250");
}

struct RewardLocks : AdControllers {
  // Each pair is a lock's name and its parent's name. Both matter, since the unlock is saved under
  // the two joined: lock 7 under Row becomes "7Row".
  Ref<RewardVideoScript> lockScene(std::vector<std::pair<std::string, std::string>> locks) {
    Ref<RewardVideoScript> r;
    world.build([&] {
      r = GameObject::create("RewardVideoScript")->addComponent<RewardVideoScript>();
      r->WatchVideoAd = GameObject::create("WatchVideoAd");
      r->WatchVideoAd->setActive(false);
      r->VideoNotAvailable = GameObject::create("VideoNotAvailable");
      r->VideoNotAvailable->setActive(false);
      for (auto& [lock, parent] : locks) r->locks.push_back(GameObject::create(lock, GameObject::create(parent)));
    });
    world.frames(1);
    return r;
  }
  void press(Ref<RewardVideoScript> r, size_t lock) {
    // SaveOBect takes no argument, so the lock has to be the selected object before the call.
    EventSystem::setSelected(r->locks[lock]);
    r->SaveOBect();
  }
};

TEST_F(RewardLocks, TheFirstWatchPressShowsTheNoticeAndTheSecondUnlocksForGood) {
  controller();
  // Two locks share the name 7 and differ only in their parent, which shows that freeing one
  // leaves the other shut.
  auto r = lockScene({{"7", "Row"}, {"7", "Shelf"}});
  press(r, 0);
  EXPECT_TRUE(r->WatchVideoAd->activeSelf());
  AdmobAds::Instance->showRewardedAds();
  EXPECT_TRUE(r->VideoNotAvailable->activeSelf());
  EXPECT_TRUE(r->locks[0]->activeSelf());
  // The notice lasts about two seconds and takes the offer down with it, so the lock must be
  // pressed again before the second watch.
  world.seconds(2.05);
  EXPECT_FALSE(r->VideoNotAvailable->activeSelf());
  EXPECT_FALSE(r->WatchVideoAd->activeSelf());

  press(r, 0);
  AdmobAds::Instance->showRewardedAds();
  EXPECT_FALSE(r->locks[0]->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("7Row"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("7Shelf"), 0);
  EXPECT_TRUE(r->locks[1]->activeSelf());

  // Another visit: the freed lock stays hidden.
  auto again = lockScene({{"7", "Row"}, {"7", "Shelf"}});
  // These are newly built objects, so the hidden lock comes from the saved value and not from the
  // earlier scene.
  EXPECT_FALSE(again->locks[0]->activeSelf());
  EXPECT_TRUE(again->locks[1]->activeSelf());
}

TEST_F(RewardLocks, ARefusalWhileTheNoticeShowsShowsItAgainForItsWholeTime) {
  controller();
  // Set after start-up, so the banner and interstitial still load and only later requests go
  // unfilled.
  ads::MobileAds::settings().fill = ads::Fill::Never;
  auto r = lockScene({{"7", "Row"}});
  press(r, 0);
  AdmobAds::Instance->showRewardedAds();
  world.seconds(1.5);
  AdmobAds::Instance->showRewardedAds();
  // Now 2.5 s after the first refusal, whose notice would have ended at 2 s, but only 1 s after
  // the second. The later wait reaches 3.55 s, just past the second one's end at 3.5 s.
  world.seconds(1);
  EXPECT_TRUE(r->VideoNotAvailable->activeSelf()) << "the first refusal's end cut the second one short";
  EXPECT_TRUE(r->WatchVideoAd->activeSelf());
  world.seconds(1.05);
  EXPECT_FALSE(r->VideoNotAvailable->activeSelf());
  EXPECT_FALSE(r->WatchVideoAd->activeSelf());
  EXPECT_TRUE(r->locks[0]->activeSelf());
}

// The notice of a first press ends with its offer; it must not close an offer the child opened
// for another lock meanwhile.
TEST_F(RewardLocks, ANewOfferOutlivesTheNoticeOfAnEarlierOne) {
  controller();
  auto r = lockScene({{"7", "Row"}, {"8", "Row"}});
  press(r, 0);
  AdmobAds::Instance->showRewardedAds();
  EXPECT_TRUE(r->VideoNotAvailable->activeSelf());
  r->WatchVideoAd->setActive(false);  // the child closes the offer
  world.seconds(1);
  press(r, 1);
  // Opening another offer takes the old notice down at once instead of leaving it over the new
  // offer.
  EXPECT_FALSE(r->VideoNotAvailable->activeSelf());
  // At 2.5 s the first notice's two seconds have run out, so an end still pending from it would
  // have closed the second offer by now.
  world.seconds(1.5);
  EXPECT_TRUE(r->WatchVideoAd->activeSelf());
  AdmobAds::Instance->showRewardedAds();
  // The reward goes to the lock pressed last, not to the one whose watch was refused.
  EXPECT_EQ(PlayerPrefs::getInt("8Row"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("7Row"), 0);
}

}  // namespace
