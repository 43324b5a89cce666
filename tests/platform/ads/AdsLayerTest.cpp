/*
 * Checks the ad layer from request to closing: when callbacks arrive, which requests are filled,
 * how a full-screen ad stops the game, and what a parent's consent changes. MobileAds and Time
 * hold global state, so the fixture resets both around the tests. Loading, showing and app-state
 * changes report through callbacks, so a test first makes its request, then advances the world,
 * and then looks at what was recorded.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/AdFormats.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace pf;
using namespace pf::ads;

namespace {

struct AdsLayer : ::testing::Test {
  void SetUp() override {
    MobileAds::reset();
    // Set after the reset, so the reset cannot undo it. The waits below are chosen around these
    // 0.2 s.
    MobileAds::settings().loadDelay = 0.2;
  }
  void TearDown() override {
    MobileAds::reset();
    // A full-screen ad sets the time scale to 0, and a test may end with its panel still open;
    // without this the next test would start with game time stopped.
    Time::setTimeScale(1);
  }
  // Returns null if no ad was delivered. The wait must outlast the load delay, because the
  // callback writes to a local variable of this method.
  std::shared_ptr<InterstitialAd> loadInterstitial() {
    std::shared_ptr<InterstitialAd> loaded;
    InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) { loaded = ad; });
    world.seconds(0.3);
    return loaded;
  }
  TestWorld world;
};

TEST_F(AdsLayer, CallbacksRunOnTheMainThreadInALaterFrameAfterTheLoadDelay) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id calledOn;
  // -1 stands for "not called yet", as no frame has a negative number.
  long calledInFrame = -1;
  world.frames(1);
  const long requestFrame = Time::frameCount();
  InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) {
    calledOn = std::this_thread::get_id();
    calledInFrame = Time::frameCount();
  });
  // 0.15 s lies before the 0.2 s delay, and the 0.1 s added below brings the total to 0.25 s, just
  // after it.
  world.seconds(0.15);
  EXPECT_EQ(calledInFrame, -1) << "reported before the load delay";
  world.seconds(0.1);
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_GT(calledInFrame, requestFrame);

  // Work posted during a frame waits for the next frame's update, even when due at once.
  long ranInFrame = -1;
  MobileAdsEventExecutor::executeInUpdate([&] { ranInFrame = Time::frameCount(); });
  const long postedIn = Time::frameCount();
  world.frames(1);
  EXPECT_EQ(ranInFrame, postedIn + 1);
}

TEST_F(AdsLayer, FillDecidesWhichRequestsLoad) {
  struct Case {
    Fill fill;
    int everyNth;
    std::vector<bool> expected;
  };
  // With every third request filled, six requests succeed at the third and sixth. The 0 in the
  // first two cases plays no part in their result.
  for (const Case& c : {Case{Fill::Always, 0, {true, true, true}}, Case{Fill::Never, 0, {false, false, false}},
                        Case{Fill::EveryNth, 3, {false, false, true, false, false, true}}}) {
    MobileAds::reset();
    // Has to follow the reset in each round. With no delay, the three frames below are enough for
    // all the answers.
    MobileAds::settings().loadDelay = 0;
    MobileAds::settings().fill = c.fill;
    MobileAds::settings().everyNth = c.everyNth;
    std::vector<bool> got;
    for (size_t i = 0; i < c.expected.size(); ++i)
      RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
        got.push_back(ad != nullptr);
        if (!ad) {
          // A missing error becomes a default one, so it fails the comparison of messages instead
          // of throwing.
          EXPECT_EQ(error.value_or(LoadAdError{}).message, "No fill.");
        }
      });
    world.frames(3);
    EXPECT_EQ(got, c.expected) << "fill " << int(c.fill);
  }
}

TEST_F(AdsLayer, AFullScreenAdPausesTheGameUntilItsCloseButtonAppearsAndIsPressed) {
  auto ad = loadInterstitial();
  ASSERT_TRUE(ad);
  bool opened = false, closed = false;
  ad->OnAdFullScreenContentOpened = [&] { opened = true; };
  ad->OnAdFullScreenContentClosed = [&] { closed = true; };
  ad->Show();
  // Showing uses the ad up and stops game time at once; the opened callback is awaited for two
  // frames.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(Time::timeScale(), 0);
  world.frames(2);
  EXPECT_TRUE(opened);
  auto close = GameObject::find("HouseAdPanel")->findChild("Close");
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->activeSelf());
  // The close button appears after about 3 s even though the time scale is 0, so its wait does not
  // run on game time.
  world.seconds(3.05);
  ASSERT_TRUE(close->activeSelf());
  world.tap(close);
  world.frames(2);
  EXPECT_TRUE(closed);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(GameObject::find("HouseAdPanel"));
}

TEST_F(AdsLayer, AfterAParentsNoNoPanelShowsAndARewardIsStillGranted) {
  // A refusal is stored as 2. Loading still succeeds afterwards; what changes is Show(), which
  // opens no panel and leaves game time running but grants the reward, so the player loses
  // nothing.
  MobileAds::setConsent(false);
  EXPECT_EQ(PlayerPrefs::getInt(MobileAds::kConsentKey), 2);
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
  world.seconds(0.3);
  ASSERT_TRUE(ad);
  bool rewarded = false;
  ad->Show([&](Reward) { rewarded = true; });
  world.frames(2);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(GameObject::find("HouseAdPanel"));
  EXPECT_EQ(Time::timeScale(), 1);

  auto banner = std::make_shared<BannerView>("unit", AdSize::SmartBanner(), AdPosition::Top);
  banner->LoadAd({});
  world.seconds(0.3);
  EXPECT_FALSE(banner->visible());
}

TEST_F(AdsLayer, AParentsChoiceShowsOrHidesTheBannerAtOnce) {
  auto banner = std::make_shared<BannerView>("unit", AdSize::SmartBanner(), AdPosition::Top);
  banner->LoadAd({});
  world.seconds(0.3);
  ASSERT_TRUE(GameObject::find("HouseAdBanner"));
  MobileAds::setConsent(false);
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(GameObject::find("HouseAdBanner")) << "the banner stayed up after the parent said no";
  MobileAds::setConsent(true);
  EXPECT_TRUE(GameObject::find("HouseAdBanner"));
  banner->Hide();
  // Consent alone must not bring the banner back: Hide() is remembered separately and wins over a
  // repeated yes.
  MobileAds::setConsent(true);
  EXPECT_FALSE(GameObject::find("HouseAdBanner")) << "a hidden banner stays hidden";
}

TEST_F(AdsLayer, OnlyOnePanelAtATime) {
  auto first = loadInterstitial();
  auto second = loadInterstitial();
  ASSERT_TRUE(first && second);
  std::string failure;
  second->OnAdFullScreenContentFailed = [&](AdError e) { failure = e.message; };
  first->Show();
  // The second ad is not queued behind the first; it fails, and its own callback carries the
  // reason.
  second->Show();
  world.frames(2);
  EXPECT_EQ(failure, "Another ad is showing.");
}

TEST_F(AdsLayer, TheInspectorTakesEveryPressUntilItIsClosed) {
  int clicks = 0;
  Ref<GameObject> corner;
  world.build([&] {
    auto page = createCanvas("Page");
    // In the corner beside the inspector's card, where a page's home button sits.
    corner = createUIObject("Home", page, {110, 110}, {-580, 300});
    corner->addComponent<Image>();
    corner->addComponent<Button>()->onClick.push_back([&] { ++clicks; });
  });
  MobileAds::openAdInspector({});
  world.frames(1);
  // The same tap is repeated after closing and then counts, which shows that the button works and
  // that the inspector held back this first press.
  world.tap(corner);
  EXPECT_EQ(clicks, 0);
  world.tap(GameObject::find("AdInspectorPanel")->findChild("Close"));
  world.frames(1);
  EXPECT_FALSE(GameObject::find("AdInspectorPanel"));
  world.tap(corner);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdsLayer, RequestsAreAlwaysChildDirected) {
  // Asks for Unspecified on purpose; the stored configuration must still say True.
  MobileAds::setRequestConfiguration({TagForChildDirectedTreatment::Unspecified, {"device"}});
  EXPECT_EQ(MobileAds::requestConfiguration().tagForChildDirectedTreatment, TagForChildDirectedTreatment::True);
}

TEST_F(AdsLayer, AppStateChangesReachListenersInTheNextFrame) {
  std::vector<AppState> heard;
  AppStateEventNotifier::subscribe([&](AppState s) { heard.push_back(s); });
  AppStateEventNotifier::notify(AppState::Background);
  AppStateEventNotifier::notify(AppState::Foreground);
  EXPECT_TRUE(heard.empty());
  world.frames(1);
  // Both changes arrive, in the order they were sent, rather than just the latest state.
  EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

}  // namespace
