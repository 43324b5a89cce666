/*
 * Checks the timed parts of GameManager: the lose menu that comes 3 seconds after a death and
 * freezes the game, the two ways out of that menu, and the interstitial about one second in. Each
 * test builds a manager with a hidden menu, then lets world time pass and looks just before and
 * just after the moment in question. The time scale, the interstitial hook and the stored "addd"
 * value outlive a manager, so the tests set or reset them.
 */
#include "platform/kit/GameManager.h"

#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

namespace {

struct GameManagerFixture : ::testing::Test {
  static void SetUpTestSuite() {
    SceneManager::registerScene("drive", [] { GameObject::create("Road"); });
    SceneManager::registerScene("menus", [] { GameObject::create("Menus"); });
  }
  void SetUp() override { Log::clear(); }
  // Both are static state: a time scale left at 0 or a hook with captured locals would reach into
  // the next test.
  void TearDown() override {
    Time::setTimeScale(1);
    GameManager::showInterstitial = nullptr;
  }

  Ref<GameManager> build() {
    Ref<GameManager> m;
    world.build([&] {
      m = GameObject::create("GameManager")->addComponent<GameManager>();
      m->loseMenu = GameObject::create("LoseMenu");
      m->loseMenu->setActive(false);
      m->homeScene = "menus";
    });
    world.frames(1);
    return m;
  }

  // A death as the tests stage it: the flag first, then the countdown that reads it when it ends.
  void die(Ref<GameManager> m) {
    m->isDead = true;
    m->startSequence("Dead", &GameManager::Dead);
  }

  TestWorld world;
};

TEST_F(GameManagerFixture, DeadShowsTheLoseMenuOnlyIfStillDeadAfterThreeSeconds) {
  struct Case {
    double clearedAfter;  // < 0: never cleared
    bool menu;
  } cases[] = {{2.9, false}, {-1, true}, {0.5, false}};
  // For 2.9 the flag is cleared 0.1 s before the countdown ends and time runs on to 3.2 s: no
  // menu. For -1 the menu is still hidden at 2.9 s and shown by 3.1 s.
  for (const Case& c : cases) {
    auto m = build();
    die(m);
    if (c.clearedAfter >= 0) {
      world.seconds(c.clearedAfter);
      m->isDead = false;
      world.seconds(3.2 - c.clearedAfter);
    } else {
      world.seconds(2.9);
      EXPECT_FALSE(m->loseMenu->activeSelf()) << "the menu waits the whole 3 s";
      world.seconds(0.2);
    }
    EXPECT_EQ(m->loseMenu->activeSelf(), c.menu) << "cleared after " << c.clearedAfter;
    EXPECT_EQ(Time::timeScale(), c.menu ? 0.f : 1.f);
    // The second case leaves the scale at 0, while the third expects 1.
    Time::setTimeScale(1);
  }
}

// The countdowns share one flag: whichever ends while it is set shows the menu.
TEST_F(GameManagerFixture, AnEarlierCountdownSeesALaterDeath) {
  auto m = build();
  die(m);
  world.seconds(1);
  m->isDead = false;
  world.seconds(1);
  // The second countdown starts at 2 s and would end at 5 s. The first one ends at 3 s, finds the
  // flag set again and shows the menu: hidden at 2.9 s, shown at 3.1 s.
  die(m);
  world.seconds(0.9);
  EXPECT_FALSE(m->loseMenu->activeSelf());
  world.seconds(0.2);
  EXPECT_TRUE(m->loseMenu->activeSelf()) << "shown 3 s after the first contact";
}

TEST_F(GameManagerFixture, RetryAndHomeLeaveTheFrozenGameRunning) {
  struct Case {
    void (GameManager::*op)();
    const char* scene;
  } cases[] = {{&GameManager::Retry, "drive"}, {&GameManager::Home, "menus"}};
  for (const Case& c : cases) {
    world.loadScene("drive");
    auto m = build();
    die(m);
    world.seconds(3.1);
    // Without a frozen game the check for a scale of 1 below would prove nothing.
    ASSERT_EQ(Time::timeScale(), 0.f);
    ((*m).*c.op)();
    world.frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(Time::timeScale(), 1.f);
  }
}

TEST_F(GameManagerFixture, InterstitialAboutOneSecondInOncePerMenuVisit) {
  struct Case {
    int stored;
    bool hook;
    int calls;
    bool logged;
  } cases[] = {{0, true, 1, false}, {0, false, 0, true}, {1, true, 0, false}};
  for (const Case& c : cases) {
    Log::clear();
    int calls = 0;
    if (c.hook) GameManager::showInterstitial = [&] { ++calls; };
    // Stored before build, so the manager finds it from its first frame on.
    PlayerPrefs::setInt("addd", c.stored);
    build();
    world.seconds(0.8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PlayerPrefs::getInt("addd"), c.stored) << "nothing happens before the second";
    world.seconds(0.4);
    EXPECT_EQ(calls, c.calls);
    // The value ends at 1 in each case, even when there was no hook to call.
    EXPECT_EQ(PlayerPrefs::getInt("addd"), 1);
    EXPECT_EQ(Log::contains("no ad controller: interstitial skipped"), c.logged);
    // The hook refers to calls, which ends with this round, and the case without a hook needs it
    // empty.
    GameManager::showInterstitial = nullptr;
  }
}

}  // namespace
