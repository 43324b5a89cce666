/*
 * Tests the promotion from the feed to the screen, with real transfers from a local server.
 * Promotion covers the loading panels, which fetch a feed, cache picture, link and flag in
 * PlayerPrefs and show the picture. CachedPanels writes such a cache by hand and checks the panels
 * that only read it, and PromotionCanvas checks where the canvas puts its panels by scene and
 * network state. Pictures are told apart by their size alone, so each case needs sizes that
 * differ. Transfers take real time while the scripts wait in game time, which is why the frame
 * loops also sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/SmallAd.h"
#include "ads/smartBannerCanvas.h"
#include "ads/smartBannerScript.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Base64.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RuntimeSprites.h"
#include "support/LocalHttpServer.h"

using namespace pf;
using namespace std::chrono_literals;
using test_support::LocalHttpServer;

namespace {

// Four bytes per pixel, all of one value: an 8 by 4 picture takes 128 bytes before encoding.
std::vector<uint8_t> jpegBytes(int w, int h) { return encodeJpeg(Picture{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 180)}); }
std::string jpeg(int w, int h) {
  auto b = jpegBytes(w, h);
  return {b.begin(), b.end()};
}

size_t linesWith(std::string_view text) {
  size_t n = 0;
  for (const LogLine& l : Log::tail()) n += l.text == text;
  return n;
}

// The picture an image shows, by size.
std::pair<int, int> shownSize(const Image& image) {
  const Picture* p = RuntimeSprites::find(image.sprite);
  // No real picture is 0 by 0, so this result means that the sprite has no picture behind it.
  return p ? std::pair{p->width, p->height} : std::pair{0, 0};
}

// The picture cached under `key`, by size.
std::pair<int, int> cachedSize(const char* key) {
  auto bytes = base64Decode(PlayerPrefs::getString(key));
  // The two negative results show in a failed comparison which step went wrong: -1 for the Base64
  // text, -2 for the picture inside it.
  if (!bytes) return {-1, -1};
  auto p = decodePicture(*bytes);
  return p ? std::pair{p->width, p->height} : std::pair{-2, -2};
}

// A feed entry: picture address, then link; the element names inside do not count.
std::string game(const char* name, const std::string& picture, const std::string& link) {
  return std::string("<") + name + "><img>" + picture + "</img><url>" + link + "</url><extra>x</extra></" + name + ">";
}

struct Promotion : ::testing::Test {
  void SetUp() override {
    Log::clear();
    // The limits are global and some tests change them, so TearDown() puts this copy back.
    saved = WebRequest::limits();
    // Links are recorded instead of being opened, and the tests compare the list.
    LinkOpener::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    server.serve("/a.jpg", jpeg(8, 4), "image/jpeg");
    server.serve("/b.jpg", jpeg(4, 8), "image/jpeg");
    server.serve("/c.jpg", jpeg(6, 6), "image/jpeg");
    // Wider than the limit of 32 that the retry test sets, but small enough for the default case
    // to stay quick to serve.
    server.serve("/huge.jpg", jpeg(64, 8), "image/jpeg");
    server.redirect("/to-file.jpg", "file:///etc/passwd");
    server.serve("/broken.xml", "<feed><data><game1><img>http://x/</img>", "application/xml");
    // The entry has a picture but no second child, where the link is expected.
    server.serve("/short.xml", "<data><game1><img>" + server.url("/a.jpg") + "</img></game1></data>");
    std::string three = "<feed><data>" + game("game1", server.url("/a.jpg"), "https://store.example/one") +
                        game("game2", server.url("/b.jpg"), "https://store.example/two") +
                        game("game3", server.url("/c.jpg"), "https://store.example/three") + "</data></feed>";
    server.serve("/feed.xml", three);
    // The same feed as above, but answered only after two seconds of real time.
    server.serve("/slow.xml", three, "application/xml", 2000ms);
    server.serve("/twice.xml", "<?xml version=\"1.0\"?><root><data>" +
                                   game("game1", server.url("/a.jpg"), "https://store.example/first") +
                                   game("game1", server.url("/b.jpg"), "https://store.example/second?a=1&amp;b=2") +
                                   "</data></root>");
    server.serve("/huge.xml", "<data>" + game("game1", server.url("/huge.jpg"), "https://store.example/h") + "</data>");
    server.serve("/to-file.xml",
                 "<data>" + game("game1", server.url("/to-file.jpg"), "https://store.example/f") + "</data>");
    // The feeds above already contain addresses from url(), so the server's port has to be settled
    // before start() is called.
    server.start();
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture and must be gone before the fixture is.
    LinkOpener::setOpener({});
    Reachability::setOverride(std::nullopt);
    WebRequest::limits() = saved;
  }

  // A loading panel: the holder has a frame image, its picture `imageName` and a badge.
  Ref<SmallAd> loader(const char* imageName, const std::string& feed) {
    Ref<SmallAd> ad;
    world.build([&] {
      auto holder = GameObject::create("Panel");
      holder->addComponent<Image>("", Color{1, 1, 1, 0});
      ad = holder->addComponent<SmallAd>();
      ad->url = feed;
      // The picture's name decides which feed entry and which keys the panel uses. It is created
      // before the badge, so the picture is child 0 and the badge child 1, which the tests rely
      // on.
      auto picture = GameObject::create(imageName, holder);
      ad->BigAdImage = picture->addComponent<Image>();
      picture->setActive(false);
      GameObject::create("Badge", holder)->setActive(false);
    });
    return ad;
  }
  // Game time at 60 frames a second, with a little real time per frame for the transfers.
  double play(double seconds) {
    double worst = 0;
    // play(1.5) runs 90 frames and sleeps for at least 360 milliseconds in all, the time the
    // transfers have to finish.
    for (int i = 0; i < int(seconds * 60); ++i) {
      auto begin = std::chrono::steady_clock::now();
      world.frames(1);
      // Measured before the sleep, so the result is the longest time one frame itself took.
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
      std::this_thread::sleep_for(4ms);
    }
    return worst;
  }

  WebLimits saved;
  // Declared before the world and therefore destroyed after it, so the server outlives the scripts
  // that fetch from it.
  LocalHttpServer server;
  TestWorld world;
  std::vector<std::string> opened;
};

// One feed of three entries serves all cases: ExitAd2 takes the second entry, ExitAd3 the third,
// and the other names the first. The keys differ from case to case, so what an earlier case cached
// cannot satisfy a later one.
TEST_F(Promotion, EachPanelCachesItsGamesPictureAndLinkAndOpensTheLink) {
  struct Case {
    const char* image;
    const char* linkKey;
    const char* pictureKey;
    const char* flagKey;
    const char* link;
    std::pair<int, int> size;
  } cases[] = {{"SmallAd", "linkAd", "LoadedImage", "First", "https://store.example/one", {8, 4}},
               {"ExitAd", "linkAd7", "BigLoadedImageZ", "First2Z", "https://store.example/one", {8, 4}},
               {"ExitAd2", "linkAd8", "BigLoadedImageZ2", "First2Z2", "https://store.example/two", {4, 8}},
               {"ExitAd3", "linkAd9", "BigLoadedImageZ3", "First2Z3", "https://store.example/three", {6, 6}},
               {"BigBanner", "linkAd3", "BigLoadedImage5", "First5", "https://store.example/one", {8, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    auto ad = loader(c.image, server.url("/feed.xml"));
    // 0.9 seconds fall before the wait ends and 1.5 seconds after it, so the two checks bracket
    // the moment the picture appears.
    play(0.9);
    EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf()) << "nothing shows before the parse wait";
    play(0.6);
    EXPECT_TRUE(ad->BigAdImage->gameObject().activeSelf());
    EXPECT_EQ(shownSize(*ad->BigAdImage), c.size);
    EXPECT_EQ(PlayerPrefs::getString(c.linkKey), c.link);
    EXPECT_EQ(PlayerPrefs::getInt(c.flagKey), 1);
    EXPECT_EQ(cachedSize(c.pictureKey), c.size);
    opened.clear();
    ad->ShowAdGame();
    EXPECT_EQ(opened, std::vector<std::string>{c.link});
    // The panel has to go before the next case builds its own, and the frame lets the destruction
    // take effect.
    destroy(ad->gameObjectRef());
    world.frames(1);
  }
}

// Notes the order of the writes.
struct RecordingStore : MemoryPrefStore {
  std::vector<std::string>* keys;
  explicit RecordingStore(std::vector<std::string>* k) : keys(k) {}
  // Notes the key and then stores the value as usual, so the code under test can still read back
  // what it wrote.
  void setInt(std::string_view key, int32_t value) override {
    keys->emplace_back(key);
    MemoryPrefStore::setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    keys->emplace_back(key);
    MemoryPrefStore::setString(key, value);
  }
};

// The whole list is compared, so a missing, additional or repeated write fails as well as a wrong
// order. For the small tile, a flag of 1 can be stored for a moment before its picture is; for
// ExitAd3 the picture is there first.
TEST_F(Promotion, TheSmallTileWritesItsFlagBeforeItsPictureTheOthersAfter) {
  struct Case {
    const char* image;
    std::vector<std::string> writes;
  } cases[] = {{"SmallAd", {"linkAd", "First", "LoadedImage"}},
               {"ExitAd3", {"linkAd9", "BigLoadedImageZ3", "First2Z3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    std::vector<std::string> writes;
    PlayerPrefs::install(std::make_unique<RecordingStore>(&writes));
    auto ad = loader(c.image, server.url("/feed.xml"));
    play(1.5);
    EXPECT_EQ(writes, c.writes);
    destroy(ad->gameObjectRef());
    world.frames(1);
  }
}

TEST_F(Promotion, TheBigBannerShowsItsFrameAndBadgeWithThePicture) {
  auto ad = loader("BigBanner", server.url("/feed.xml"));
  play(1.5);
  GameObject& holder = ad->gameObject();
  // The loader gives the frame an alpha of 0 and leaves the badge inactive, so both changes come
  // from the script.
  EXPECT_EQ(holder.getComponent<Image>()->color().a, 1);
  EXPECT_TRUE(holder.child(1)->activeSelf());
  EXPECT_TRUE(ad->BigAdImage->raycastTarget);
}

TEST_F(Promotion, TheLastOfTwoEntriesWinsAndItsLinkKeepsTheEntityReference) {
  auto ad = loader("SmallAd", server.url("/twice.xml"));
  play(1.5);
  // The first entry's picture is 8 by 4 and the second's 4 by 8, so this size proves that the
  // later one was kept.
  EXPECT_EQ(cachedSize("LoadedImage"), std::pair(4, 8));
  // The text between the tags is used as it stands: &amp; is not turned into &, neither in the
  // cache nor in the link that is opened.
  EXPECT_EQ(PlayerPrefs::getString("linkAd"), "https://store.example/second?a=1&amp;b=2");
  ad->ShowAdGame();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/second?a=1&amp;b=2"});
}

TEST_F(Promotion, AFeedThatFailsOrComesLateCachesNothing) {
  struct Case {
    const char* path;
    // A null pointer means that no log line is asked for. The slow feed is held back for two
    // seconds, while the 96 frames of play(1.6) sleep for about 0.4 seconds, so its answer is
    // still due when the checks run.
    const char* logged;
  } cases[] = {{"/slow.xml", nullptr}, {"/missing.xml", "HTTP error 404"}, {"/broken.xml", "is not XML"},
               {"/short.xml", "has no child 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Log::clear();
    auto ad = loader("SmallAd", server.url(c.path));
    play(1.6);
    EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt("First"), 0);
    EXPECT_EQ(PlayerPrefs::getString("LoadedImage"), "");
    EXPECT_EQ(PlayerPrefs::getString("linkAd"), "") << "the link already held (none) is written";
    if (c.logged) {
      auto tail = Log::tail();
      EXPECT_TRUE(std::any_of(tail.begin(), tail.end(), [&](const LogLine& l) {
        return l.text.find(c.logged) != std::string::npos;
      })) << c.logged;
    }
    ad->ShowAdGame();
    EXPECT_TRUE(opened.empty()) << "an empty link does not open";
    destroy(ad->gameObjectRef());
    world.frames(1);
  }
}

// One feed leads to a picture that is too wide, 64 against a limit of 32, the other to a redirect
// that leaves HTTP for a file address. In both cases the feed is fetched again with each new try,
// so feed and picture reach the same count.
TEST_F(Promotion, AFailingPictureIsTriedAFewTimesWithLongerWaitsThenLeftForTheScene) {
  WebRequest::limits().maxPictureSide = 32;
  for (const char* feed : {"/huge.xml", "/to-file.xml"}) {
    SCOPED_TRACE(feed);
    auto ad = loader("SmallAd", server.url(feed));
    // Long enough for the first try and all retries with their growing waits; the exact counts
    // below also show that no further try follows within this time.
    play(16);
    // Made a std::string because comparing two char pointers would compare addresses and not the
    // text.
    const std::string picture = feed == std::string("/huge.xml") ? "/huge.jpg" : "/to-file.jpg";
    EXPECT_EQ(server.hits(picture), 1 + SmallAd::kPictureRetries);
    EXPECT_EQ(server.hits(feed), 1 + SmallAd::kPictureRetries);
    EXPECT_EQ(PlayerPrefs::getInt("First"), 0);
    EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf());
    destroy(ad->gameObjectRef());
    world.frames(1);
  }
}

TEST_F(Promotion, TheFeedIsFetchedAgainThirtyFiveSecondsAfterTheStart) {
  loader("SmallAd", server.url("/feed.xml"));
  play(1.5);
  EXPECT_EQ(server.hits("/feed.xml"), 1);
  // 1.5 seconds have passed and 33 more make 34.5, just short of the second fetch. These frames
  // run without sleeping; the last second goes through play(), so that the transfer has real time
  // to reach the server.
  world.frames(60 * 33);
  play(1);
  EXPECT_EQ(server.hits("/feed.xml"), 2);
}

TEST_F(Promotion, WithoutAFeedAddressNothingIsFetched) {
  auto ad = loader("SmallAd", "");
  play(1.5);
  EXPECT_EQ(server.hits("/feed.xml"), 0);
  EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf());
  EXPECT_FALSE(Log::contains("Error"));
}

TEST_F(Promotion, AnAddressThatIsNotHttpLogsErrorAndTriesAgainLater) {
  loader("SmallAd", "file:///etc/passwd");
  play(1);
  // Counts lines that consist of this word alone. The second one must come within the next 25
  // seconds of game time, and a third must not.
  EXPECT_EQ(linesWith("Error"), 1u);
  world.frames(60 * 25);
  EXPECT_EQ(linesWith("Error"), 2u);
}

TEST_F(Promotion, AServerThatNeverAnswersDoesNotHoldUpAFrame) {
  test_support::SilentServer silent;
  // The request may hang for 1.5 seconds. If a frame waited for it, that frame would take far
  // longer than the 0.25 seconds allowed below.
  WebRequest::limits().totalTimeoutMs = 1500;
  auto ad = loader("SmallAd", silent.url("/feed.xml"));
  double worst = play(2.5);
  EXPECT_LT(worst, 0.25) << "a frame waited for the network";
  EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("First"), 0);
}

// ------------------------------------------------------------------ panels that show the cache

struct CachedPanels : ::testing::Test {
  Ref<smartBannerScript> banner(const char* name) {
    Ref<smartBannerScript> b;
    world.build([&] {
      auto frame = GameObject::create("Frame");
      frame->addComponent<Image>("", Color{1, 1, 1, 0});
      auto panel = GameObject::create(name, frame);
      b = panel->addComponent<smartBannerScript>();
      auto picture = GameObject::create("tempImage", panel);
      b->tempImage = picture->addComponent<Image>();
      // The picture is off in two ways, the component disabled and its object inactive, so a panel
      // that shows must undo both.
      b->tempImage->setEnabled(false);
      picture->setActive(false);
      GameObject::create("Badge", frame)->setActive(false);
    });
    // The script gets its first frame here, so preferences have to be written before banner() is
    // called.
    world.frames(1);
    return b;
  }
  TestWorld world;
};

// The picture is stored from the start and only the flag is missing, so the first panel stays
// hidden because of the flag alone. The keys are those the ExitAd2 loader writes, which ties this
// panel to that loader.
TEST_F(CachedPanels, APanelShowsItsCachedPictureOnceItsFlagIsOne) {
  PlayerPrefs::setString("BigLoadedImageZ2", base64Encode(jpegBytes(4, 8)));
  PlayerPrefs::setString("LoadedImage", base64Encode(jpegBytes(8, 4)));
  auto before = banner("AdPanelpBigExit2");
  EXPECT_FALSE(before->tempImage->gameObject().activeSelf());

  PlayerPrefs::setInt("First2Z2", 1);
  // A new panel is built because the first one has already had its start without the flag.
  auto after = banner("AdPanelpBigExit2");
  EXPECT_TRUE(after->tempImage->gameObject().activeSelf());
  EXPECT_TRUE(after->tempImage->enabled());
  EXPECT_EQ(shownSize(*after->tempImage), std::pair(4, 8));
  // The first panel was built earlier in the same test, so the shared instance is the latest one.
  EXPECT_EQ(smartBannerScript::instance, after);

  PlayerPrefs::setInt("First", 1);
  EXPECT_EQ(shownSize(*banner("AnyOtherName")->tempImage), std::pair(8, 4)) << "other names show the small tile";
}

TEST_F(CachedPanels, TheBigPanelShowsItsFrameAndBadgeToo) {
  PlayerPrefs::setString("BigLoadedImage5", base64Encode(jpegBytes(8, 4)));
  PlayerPrefs::setInt("First5", 1);
  auto b = banner("AdPanelPBBig");
  // The frame is the panel's parent and the badge is the frame's second child, after the panel
  // itself.
  GameObject& frame = *b->gameObject().parent();
  EXPECT_EQ(frame.getComponent<Image>()->color().a, 1);
  EXPECT_TRUE(frame.child(1)->activeSelf());
}

// The flag says that a picture is there, but the stored text is no Base64 or holds no picture. The
// panel must then stay hidden, and the log must name the key so that the bad entry can be found.
TEST_F(CachedPanels, ADamagedCacheLeavesThePanelHiddenWithAWarning) {
  for (const char* cached : {"not base64!", "AAAA", ""}) {
    SCOPED_TRACE(cached);
    Log::clear();
    PlayerPrefs::setString("BigLoadedImageZ3", cached);
    PlayerPrefs::setInt("First2Z3", 1);
    auto b = banner("AdPanelpBigExit3");
    EXPECT_FALSE(b->tempImage->gameObject().activeSelf());
    EXPECT_TRUE(Log::contains("BigLoadedImageZ3"));
  }
}

// ------------------------------------------------------------------ the promotion canvas

struct PromotionCanvas : ::testing::Test {
  static void SetUpTestSuite() {
    auto withCanvas = [] {
      auto canvas = GameObject::create("smartBannerCanvas");
      canvas->addComponent<smartBannerCanvas>();
      for (const char* slot : {"SlotA", "SlotB"}) {
        auto s = GameObject::create(slot, canvas);
        // The panels start at a place that is neither the shown nor the parked one, so a position
        // a test expects can only have been set by the canvas.
        GameObject::create(std::string(slot) + "Panel", s)->transform().setLocalPosition({5, 5, 0});
      }
    };
    SceneManager::registerScene("main", withCanvas);
    // These scenes are empty: the panels checked in them come from a canvas that survived the
    // scene change.
    SceneManager::registerScene("LevelSelection", [] {});
    SceneManager::registerScene("PromoElsewhere", [] {});
  }
  void SetUp() override {
    Log::clear();
    // Fixes the answer, so the tests do not depend on the network of the machine they run on.
    Reachability::setOverride(true);
  }
  void TearDown() override { Reachability::setOverride(std::nullopt); }
  Vec3 at(const char* panel) { return GameObject::find(panel)->transform().localPosition(); }
  void expectAt(Vec3 a, Vec3 b) {
    EXPECT_EQ(at("SlotAPanel"), a);
    EXPECT_EQ(at("SlotBPanel"), b);
  }
  TestWorld world;
};

TEST_F(PromotionCanvas, PanelsMoveByTheSceneAndOneCanvasLivesForTheRun) {
  // Shown means the centre of the slot, and parked means 800 units below it.
  const Vec3 shown{0, 0, 0}, parked{0, -800, 0};
  world.loadScene("main");
  world.frames(1);
  expectAt(shown, parked);
  world.loadScene("PromoElsewhere");
  world.frames(1);
  expectAt(parked, parked);
  world.loadScene("LevelSelection");
  world.frames(1);
  expectAt(shown, parked);
  // Loading this scene again creates a second canvas beside the one that was kept; after two
  // frames only one may be left.
  world.loadScene("main");
  world.frames(2);
  EXPECT_EQ(GameObject::findObjectsOfType<smartBannerCanvas>().size(), 1u);
}

TEST_F(PromotionCanvas, OfflineHidesBothPanelsAndSaysSoOncePerLoss) {
  const Vec3 shown{0, 0, 0}, parked{0, -800, 0};
  world.loadScene("main");
  Reachability::setOverride(false);
  // Thirty frames offline must log the message once, not once a frame. Going online and offline
  // again counts as a new loss and brings the second line.
  world.frames(30);
  expectAt(parked, parked);
  EXPECT_EQ(linesWith("Error. Check internet connection!"), 1u);
  Reachability::setOverride(true);
  world.frames(1);
  expectAt(shown, parked);
  Reachability::setOverride(false);
  world.frames(5);
  EXPECT_EQ(linesWith("Error. Check internet connection!"), 2u);
}

// The loading panel and the cached panel stand in the same scene without a network. The loader
// finds no server and must store nothing, while the other panel needs only PlayerPrefs and still
// shows its 6 by 6 picture.
TEST_F(PromotionCanvas, WithNoNetworkAtTheStartNothingIsCachedButTheCacheStillShows) {
  Reachability::setOverride(false);
  PlayerPrefs::setString("BigLoadedImageZ", base64Encode(jpegBytes(6, 6)));
  PlayerPrefs::setInt("First2Z", 1);
  Ref<SmallAd> ad;
  Ref<smartBannerScript> cached;
  world.loadScene("main");
  world.build([&] {
    auto panel = GameObject::create("SmallAdPanel", GameObject::find("SlotAPanel"));
    ad = panel->addComponent<SmallAd>();
    // Nothing listens on this port, so the request fails even though the machine can reach itself.
    ad->url = "http://127.0.0.1:" + std::to_string(test_support::closedPort()) + "/feed.xml";
    auto picture = GameObject::create("SmallAd", panel);
    ad->BigAdImage = picture->addComponent<Image>();
    picture->setActive(false);
    auto shown = GameObject::create("AdPanelpBigExit");
    cached = shown->addComponent<smartBannerScript>();
    cached->tempImage = GameObject::create("tempImage", shown)->addComponent<Image>();
    cached->tempImage->gameObject().setActive(false);
  });
  // 100 frames are about 1.7 seconds of game time, past the loader's wait, with at least 200
  // milliseconds of real time for the connection to fail.
  for (int i = 0; i < 100; ++i) {
    world.frames(1);
    std::this_thread::sleep_for(2ms);
  }
  expectAt({0, -800, 0}, {0, -800, 0});
  EXPECT_FALSE(ad->BigAdImage->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("First"), 0);
  EXPECT_TRUE(cached->tempImage->gameObject().activeSelf());
  EXPECT_EQ(shownSize(*cached->tempImage), std::pair(6, 6));
}

}  // namespace
