/*
 * Drives the menu, link, hint and pause scripts directly inside a small test world, without the
 * game's real scenes. A test first writes the stored preferences a script will read, then builds
 * bare objects carrying that script, calls its handlers and advances frames. Results are read back
 * from object activity, preferences, the active scene's name, the time scale and the log.
 * Preferences, log, configuration, time scale and link opener are reached through static calls
 * rather than through the world, so tests set or reset the ones they depend on.
 */
#include <gtest/gtest.h>

#include "platform/app/Config.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/net/LinkOpener.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/MainPage.h"
#include "shell/MenuManager.h"
#include "shell/OnOff.h"
#include "shell/Pause.h"
#include "platform/media/Base64.h"
#include "platform/media/Picture.h"

using namespace pf;

namespace {

struct MenuFixture : ::testing::Test {
  static void SetUpTestSuite() {
    SceneManager::registerScene("TruckAssembling", [] { GameObject::create("Assembly"); });
    SceneManager::registerScene("selection", [] { GameObject::create("Selection"); });
    SceneManager::registerScene("pausable", [] { GameObject::create("Play"); });
  }
  void SetUp() override { Log::clear(); }
  // The pause tests set the scale to 0; putting it back here keeps a test that fails before
  // resuming from freezing the next one.
  void TearDown() override { Time::setTimeScale(1); }

  // Preferences the menu reads on opening must be written before this call. Menu and
  // TruckSelection start active and LevelSelection inactive, the reverse of what the home flag
  // should produce, so a menu that ignored the flag would fail all three checks.
  Ref<MenuManager> buildMenu() {
    Ref<MenuManager> m;
    world.build([&] {
      m = GameObject::create("MenuManager")->addComponent<MenuManager>();
      m->Menu = GameObject::create("Menu");
      m->TruckSelection = GameObject::create("TruckSelection");
      m->LevelSelection = GameObject::create("LevelSelection");
      m->LevelSelection->setActive(false);
      m->tempImage = GameObject::create("tempImage")->addComponent<Image>("sprites/game/panel.svg");
    });
    world.frames(1);
    return m;
  }
  // Makes `name` the pressed button and calls `op`.
  template <class Op>
  void pressButtonNamed(const std::string& name, Op op) {
    // The handlers take no argument: they learn which button was pressed from the event system's
    // selection and read the number from its name. The selection must therefore be set before `op`
    // runs.
    Ref<GameObject> button;
    world.build([&] { button = GameObject::create(name); });
    EventSystem::setSelected(button);
    op();
  }
  TestWorld world;
};

TEST_F(MenuFixture, HomeFlagOpensTheLevelChoiceOnceAndIsLoweredAfterwards) {
  PlayerPrefs::setInt("home", 1);
  auto m = buildMenu();
  EXPECT_TRUE(m->LevelSelection->activeSelf());
  EXPECT_FALSE(m->TruckSelection->activeSelf());
  EXPECT_FALSE(m->Menu->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("home"), 0);

  // A second menu in the same world finds the flag already at 0 and so stays on its first page.
  auto again = buildMenu();
  EXPECT_FALSE(again->LevelSelection->activeSelf());
  EXPECT_TRUE(again->Menu->activeSelf());
}

TEST_F(MenuFixture, ATruckButtonWritesItsOwnNumberAndLoadsTheAssembly) {
  auto m = buildMenu();
  pressButtonNamed("3", [&] { m->SelectTruck(); });
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 3);
  // The load is requested by the handler but is checked only after a frame has run.
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "TruckAssembling");
}

TEST_F(MenuFixture, ALevelButtonWritesItsNumberAndShowsTheTruckChoice) {
  auto m = buildMenu();
  // Both pages are put in the opposite of the expected state, so the checks below prove a switch.
  m->TruckSelection->setActive(false);
  m->LevelSelection->setActive(true);
  pressButtonNamed("4", [&] { m->SelectLevel(); });
  EXPECT_EQ(PlayerPrefs::getInt("LevelNumber"), 4);
  EXPECT_TRUE(m->TruckSelection->activeSelf());
  EXPECT_FALSE(m->LevelSelection->activeSelf());
}

TEST_F(MenuFixture, AButtonNameThatIsNoNumberWritesAndLoadsNothing) {
  auto m = buildMenu();
  // A stored 2 makes an unwanted write visible: neither a reset to 0 nor another number would pass
  // for it.
  PlayerPrefs::setInt("TruckNumber", 2);
  pressButtonNamed("Truck", [&] { m->guarded("SelectTruck", [&] { m->SelectTruck(); }); });
  world.frames(2);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 2);
  EXPECT_NE(SceneManager::activeSceneName(), "TruckAssembling");
  EXPECT_EQ(Log::errorCount(), 1u);
}

TEST_F(MenuFixture, ACachedPictureThatIsNotBase64LeavesThePictureAsItWasWithALogLine) {
  PlayerPrefs::setString("BigLoadedImage", "this is not base64!");
  PlayerPrefs::setInt("First2", 1);
  auto m = buildMenu();
  EXPECT_EQ(m->tempImage->sprite, "sprites/game/panel.svg");
  EXPECT_EQ(Log::errorCount(), 0u);
  EXPECT_TRUE(Log::contains("the cached menu picture is not shown: it is not Base64"));
}

TEST_F(MenuFixture, ACachedPictureTooLargeToDecodeIsRefusedWithALogLine) {
  // A PNG header claiming 100000 x 100000 pixels.
  std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0};
  // The size fields are big-endian: 0, 1, 0x86, 0xa0 is 65536 + 134 * 256 + 160 = 100000. The data
  // ends with the header's fields and holds no pixels, so the size in the log line can only come
  // from the header.
  PlayerPrefs::setString("BigLoadedImage", base64Encode(huge));
  PlayerPrefs::setInt("First2", 1);
  auto m = buildMenu();
  EXPECT_EQ(m->tempImage->sprite, "sprites/game/panel.svg");
  EXPECT_TRUE(Log::contains("the cached menu picture is not shown: picture too large: 100000 x 100000"));
}

TEST_F(MenuFixture, ACachedPictureIsShownOpaque) {
  // Two by two pixels at four bytes each make the 16 bytes. JPEG is lossy in colour but keeps the
  // dimensions, so the test compares the width and not the pixels.
  Picture p{2, 2, std::vector<uint8_t>(16, 255)};
  PlayerPrefs::setString("BigLoadedImage", base64Encode(encodeJpeg(p)));
  PlayerPrefs::setInt("First2", 1);
  auto m = buildMenu();
  EXPECT_NE(m->tempImage->sprite.find("runtime:"), std::string::npos);
  EXPECT_EQ(m->newPhoto.width, 2);
  EXPECT_EQ(m->tempImage->color().a, 1);
}

TEST_F(MenuFixture, ACachedPictureWithNoImageToShowItOnIsSkippedQuietly) {
  Picture p{2, 2, std::vector<uint8_t>(16, 255)};
  PlayerPrefs::setString("BigLoadedImage", base64Encode(encodeJpeg(p)));
  PlayerPrefs::setInt("First2", 1);
  // buildMenu() always supplies a tempImage, so this menu is built by a scene of its own that
  // leaves it unset. The cached picture itself is a good one.
  SceneManager::registerScene("menuWithoutPicture", [] {
    auto m = GameObject::create("MenuManager")->addComponent<MenuManager>();
    m->Menu = GameObject::create("Menu");
    m->TruckSelection = GameObject::create("TruckSelection");
    m->LevelSelection = GameObject::create("LevelSelection");
  });
  world.loadScene("menuWithoutPicture");
  world.frames(2);
  EXPECT_EQ(Log::errorCount(), 0u);
}

// One row of the link table: the settings to load, the page method to call through a member
// pointer, and the address expected to reach the opener.
struct StoreLinkCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> config;
  void (MainPage::*op)();
  const char* opened;  // empty: nothing may open
};

TEST_F(MenuFixture, StoreLinksComeFromTheConfigurationAndOnlyWebLinksOpen) {
  const StoreLinkCase cases[] = {
      {"rate: details address and app id",
       {{"store.details", "https://store.example/details?id="}, {"app.id", "org.kids.trucks"}},
       &MainPage::RateUs,
       "https://store.example/details?id=org.kids.trucks"},
      {"more games", {{"store.moreGames", "http://store.example/dev?id=7"}}, &MainPage::MoreGame,
       "http://store.example/dev?id=7"},
      {"more games, not a web link", {{"store.moreGames", "intent://launch#Intent;end"}}, &MainPage::MoreGame, ""},
      {"rate, not a web link", {{"store.details", "file:///etc/"}, {"app.id", "passwd"}}, &MainPage::RateUs, ""},
  };
  Ref<MainPage> page;
  world.build([&] { page = GameObject::create("MainPage")->addComponent<MainPage>(); });
  std::vector<std::string> opened;
  // Stands in for the platform's opener: it records the address and reports success, so no browser
  // starts. It holds a reference to the local `opened` and has to be removed before the test
  // returns.
  LinkOpener::setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const StoreLinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so that a row sees only its own keys and the error count of 1 belongs
    // to it alone.
    Config::clear();
    Log::clear();
    opened.clear();
    for (auto& [key, value] : c.config) Config::set(key, value);
    ((*page).*c.op)();
    if (*c.opened) {
      EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(Log::errorCount(), 1u);
    }
  }
  LinkOpener::setOpener({});
  Config::clear();
}

TEST_F(MenuFixture, OnOffShowsItsObjectsWhileHeldAndSkipsEmptyEntries) {
  Ref<OnOff> hint;
  world.build([&] {
    auto obj = GameObject::create("Hint");
    obj->addComponent<BoxCollider2D>()->setSize({2, 2});
    hint = obj->addComponent<OnOff>();
    for (const char* name : {"HandA", "HandB"}) {
      auto hand = GameObject::create(name);
      hand->setActive(false);
      hint->Hand.push_back(hand);
    }
    // The empty entry goes between the two hands, which leaves them at 0 and 2. A loop that
    // stopped at the gap would never reach the second hand.
    hint->Hand.insert(hint->Hand.begin() + 1, Ref<GameObject>());
  });
  // The press at the origin falls inside the 2 x 2 collider, which reaches 1 unit to each side.
  world.press({0, 0});
  world.frames(1);
  EXPECT_TRUE(hint->Hand[0]->activeSelf());
  EXPECT_TRUE(hint->Hand[2]->activeSelf());
  world.release();
  world.frames(1);
  EXPECT_FALSE(hint->Hand[0]->activeSelf());
  EXPECT_FALSE(hint->Hand[2]->activeSelf());
  EXPECT_EQ(Log::errorCount(), 0u);
}

// Sets its flag after half a second of real time, which shows whether sequences still advance
// while the time scale is 0.
struct Waiter : Script {
  bool done = false;
  Sequence RealWait() {
    co_await waitRealtime(0.5);
    done = true;
  }
};

TEST_F(MenuFixture, PausingTwiceThenResumingOnceRunsTheGameAndRealTimeGoesOn) {
  Ref<Pause> pause;
  Ref<Waiter> waiter;
  world.build([&] {
    pause = GameObject::create("Pause")->addComponent<Pause>();
    pause->PauseMen = GameObject::create("PauseMen");
    pause->PauseMen->setActive(false);
    waiter = GameObject::create("Waiter")->addComponent<Waiter>();
  });
  pause->Pausing();
  // The second call finds the scale already at 0. If it remembered that as the speed to return to,
  // the single Resume() below would leave the game stopped.
  pause->Pausing();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(pause->PauseMen->activeSelf());
  waiter->startSequence(waiter->RealWait());
  // 0.6 s is just past the 0.5 s wait; a wait counted in scaled time would not end here.
  world.seconds(0.6);
  EXPECT_TRUE(waiter->done);
  pause->Resume();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(pause->PauseMen->activeSelf());
}

TEST_F(MenuFixture, ExitWhilePausedRaisesHomeLowersTheBoothFlagAndTheNextSceneRuns) {
  PlayerPrefs::setInt("isDeco", 1);
  Ref<Pause> pause;
  world.build([&] {
    pause = GameObject::create("Pause")->addComponent<Pause>();
    pause->PauseMen = GameObject::create("PauseMen");
  });
  pause->Pausing();
  // Exit is called with no Resume() before it, so it must restore the time scale itself or the
  // next scene would start frozen.
  pause->Exit();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "selection");
  EXPECT_EQ(PlayerPrefs::getInt("home"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 0);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MenuFixture, RetryReloadsTheActiveSceneAtNormalSpeed) {
  world.loadScene("pausable");
  Ref<Pause> pause;
  world.build([&] {
    pause = GameObject::create("Pause")->addComponent<Pause>();
    pause->PauseMen = GameObject::create("PauseMen");
  });
  pause->Pausing();
  pause->Retry();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "pausable");
  // The scene's name is the same before and after a reload, so it proves nothing alone. The
  // reference turning false shows that the old scene's objects were destroyed.
  EXPECT_FALSE(pause);
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
