/*
 * Checks how scenes replace each other, how templates and objects are copied, and what lookups
 * find. The scene tests start from "first" and most switch to "second"; Counter scripts count
 * updates and note their end, which shows what survived and in which order things were torn down.
 * Scenes and the alias are registered once for the suite, while the world is new for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace pf;

namespace {

// Notes "disable" and "destroy" in `ends`, so the order of the two is seen too.
struct Counter : Script {
  int updates = 0;
  // Not owned and may be null; a set pointer must outlive the script, which writes through it
  // while being destroyed.
  std::string* ends = nullptr;
  void update() override { ++updates; }
  void onDisable() override {
    if (ends) *ends += "disable;";
  }
  void onDestroy() override {
    if (ends) *ends += "destroy;";
  }
};

// A global, so it is still there when a world is torn down after a test.
std::string g_ends;

void buildFirst() {
  GameObject::create("OldThing")->addComponent<Counter>()->ends = &g_ends;
}
// Leaves ends null, so objects of the second scene add nothing to g_ends.
void buildSecond() { GameObject::create("NewThing")->addComponent<Counter>(); }

class Scenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SceneManager::registerScene("first", buildFirst);
    SceneManager::registerScene("second", buildSecond);
    SceneManager::registerAlias("Second", "second");
  }
  void SetUp() override {
    g_ends.clear();
    Log::clear();
    world.loadScene("first");
  }
  TestWorld world;
};

TEST_F(Scenes, ALoadAskedForInOneFrameTakesEffectInTheNext) {
  EXPECT_EQ(SceneManager::activeSceneName(), "first");
  // Queues the load: the old scene stays active and can be searched until the next frame.
  SceneManager::loadScene("second");
  EXPECT_EQ(SceneManager::activeSceneName(), "first");
  EXPECT_TRUE(GameObject::find("OldThing"));
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "second");
  EXPECT_FALSE(GameObject::find("OldThing"));
  EXPECT_TRUE(GameObject::find("NewThing"));
  EXPECT_EQ(g_ends, "disable;destroy;");
}

TEST_F(Scenes, SurvivorsKeepTheirState) {
  Ref<Counter> keeper;
  world.build([&] {
    auto obj = GameObject::create("Keeper");
    keeper = obj->addComponent<Counter>();
    dontDestroyOnLoad(obj);
  });
  world.frames(5);
  int before = keeper->updates;
  world.loadScene("second");
  ASSERT_TRUE(keeper);
  // The load takes one frame, in which the survivor gets one update; a rebuilt counter would start
  // again from 0.
  EXPECT_EQ(keeper->updates, before + 1);
  EXPECT_TRUE(GameObject::find("Keeper"));
}

TEST_F(Scenes, AnAliasBuildsItsTargetUnderTheTargetsName) {
  world.loadScene("Second");
  EXPECT_EQ(SceneManager::activeSceneName(), "second");
  EXPECT_TRUE(GameObject::find("NewThing"));
}

TEST_F(Scenes, AnUnknownNameLogsAnErrorAndKeepsTheScene) {
  SceneManager::loadScene("Cem2x");
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "first");
  EXPECT_TRUE(GameObject::find("OldThing"));
  EXPECT_TRUE(Log::contains("Cem2x"));
  EXPECT_EQ(Log::errorCount(), 1u);
}

TEST_F(Scenes, TimeScaleSurvivesSceneLoads) {
  Time::setTimeScale(0);
  world.loadScene("second");
  EXPECT_EQ(Time::timeScale(), 0);
  // The scale is global and would carry over into later tests.
  Time::setTimeScale(1);
}

TEST(Templates, InstantiateNamesTheCopyAndPlacesIt) {
  TestWorld world;
  Template music{"LevelMusic", [] {
                   auto root = GameObject::create("LevelMusic");
                   GameObject::create("Speaker", root)->transform().setLocalPosition({1, 0, 0});
                   return root;
                 }};
  auto copy = instantiate(music, {2, 3, 0});
  EXPECT_EQ(copy->name, "LevelMusic(Clone)");
  EXPECT_EQ(GameObject::find("LevelMusic(Clone)"), copy);
  // The root at x 2 plus the speaker's local 1 gives 3.
  EXPECT_NEAR(copy->child(0)->transform().position().x, 3, 1e-5);
  // A template without a builder has nothing to make, so it throws instead of returning an empty
  // reference.
  EXPECT_THROW(instantiate(Template{}, {}), MissingReference);
}

TEST(Templates, CopyingAnObjectCopiesComponentsAndChildren) {
  TestWorld world;
  Ref<GameObject> original;
  world.build([&] {
    original = GameObject::create("Coin");
    original->tag = "coin";
    original->addComponent<Counter>()->updates = 7;
    GameObject::create("Shine", original)->setActive(false);
  });
  auto copy = instantiate(original, {5, 0, 0}, {});
  EXPECT_EQ(copy->name, "Coin(Clone)");
  EXPECT_EQ(copy->tag, "coin");
  ASSERT_TRUE(copy->getComponent<Counter>());
  EXPECT_EQ(copy->getComponent<Counter>()->updates, 7);
  // The copy has a component of its own, though it takes over the count of 7.
  EXPECT_NE(copy->getComponent<Counter>(), original->getComponent<Counter>());
  EXPECT_FALSE(copy->child(0)->activeSelf());
  world.frames(1);
  EXPECT_EQ(copy->getComponent<Counter>()->updates, 8);
}

TEST(Find, ByNameTagAndTypeSeeActiveObjectsOnly) {
  TestWorld world;
  world.build([] {
    auto a = GameObject::create("Spot");
    a->tag = "hit";
    auto hidden = GameObject::create("Spot");
    hidden->tag = "hit";
    hidden->addComponent<Counter>();
    hidden->setActive(false);
    GameObject::create("Other")->addComponent<Counter>();
  });
  EXPECT_TRUE(GameObject::find("Spot")->activeInHierarchy());
  // Two objects carry the tag, but the inactive one is left out.
  EXPECT_EQ(GameObject::findGameObjectsWithTag("hit").size(), 1u);
  auto counters = GameObject::findObjectsOfType<Counter>();
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0]->name(), "Other");
  EXPECT_FALSE(GameObject::find("Nobody"));
}

}  // namespace
