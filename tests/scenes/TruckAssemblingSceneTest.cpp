// A child at the real assembly scene of every vehicle: taps, drops parts anywhere, catches them in
// flight, holds them for long; whatever it did, the vehicle still gets built and drives off to the
// workshop, with no error on the way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/render/Assets.h"
#include "scenes/Scenes.h"
#include "workshop/AssemblyManager.h"
#include "workshop/ItemsDrag.h"

namespace {

using namespace pf;

class AssemblyChildPlay : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    registerGameScenes();
    PlayerPrefs::setInt("TruckNumber", GetParam());
    world.loadScene("TruckAssembling");
    world.frames(1);  // the settings loader's reload on entry
    Log::clear();
    for (auto& outline : AssemblyManager::Instance->ShaddedParts)
      parts.push_back(GameObject::find("OriginalTrucks" + std::to_string(GetParam()))->findChild(
          "Group" + std::to_string(parts.size() / 3) + "/" + outline->name));
  }

  // The loose parts still to place, the pressable ones only when `pressable`.
  std::vector<Ref<GameObject>> loose(bool pressable) const {
    std::vector<Ref<GameObject>> out;
    for (auto& p : parts)
      if (p && !p->getComponent<ItemsDrag>()->isStop && (!pressable || p->getComponent<Collider2D>()->enabled()))
        out.push_back(p);
    return out;
  }

  Vec2 where(const Ref<GameObject>& part) const { return part->transform().position().xy(); }
  Ref<GameObject> any(const std::vector<Ref<GameObject>>& list) { return list[rng() % list.size()]; }
  double someTime(double most) { return std::uniform_real_distribution<double>(0, most)(rng); }

  // Anywhere in and around the view but on the home button, which would end the play.
  Vec2 anywhere() {
    for (;;) {
      Vec2 at{std::uniform_real_distribution<float>(-11, 11)(rng), std::uniform_real_distribution<float>(-6, 6)(rng)};
      if (at.x > -6.5f || at.y < 2.8f) return at;
    }
  }

  static Ref<GameObject> pressed() { return Engine::current().system<InputSystem>()->pressedObject(); }

  // Presses `at` and carries whatever that takes onto its outline.
  void build(Vec2 at) {
    world.press(at);
    if (Ref<GameObject> took = pressed())
      world.moveTo(AssemblyManager::Instance->ShaddedParts[size_t(std::stoi(took->name))]->transform().position().xy());
    world.release();
  }

  // One thing a child might do, picked at random: mostly mischief, now and then a part where it
  // belongs.
  void fidget() {
    auto candidates = loose(true);
    int what = std::discrete_distribution<int>({2, 3, 3, 1, 1})(rng);
    if (candidates.empty() && what != 0) what = 4;
    switch (what) {
      case 0: world.tap(anywhere()); break;
      case 1:  // carry it anywhere and let go, at once or after a long hold
        world.press(where(any(candidates)));
        world.moveTo(anywhere());
        world.seconds(someTime(3));
        world.release();
        break;
      case 2: {  // drop it and catch it again as it flies back
        auto part = any(candidates);
        world.press(where(part));
        world.moveTo(anywhere());
        world.release();
        world.seconds(someTime(0.5));
        if (part) world.tap(where(part));
        break;
      }
      case 3: build(where(any(candidates))); break;
      case 4: world.seconds(someTime(2)); break;
    }
  }

  TestWorld world;
  std::mt19937 rng{std::mt19937::result_type(GetParam() + 1)};
  std::vector<Ref<GameObject>> parts;
};

TEST_P(AssemblyChildPlay, WhateverAChildDoesTheVehicleIsBuiltAndDrivesOffToTheWorkshop) {
  ASSERT_FALSE(parts.empty());
  for (int i = 0; i < 60 && !loose(false).empty(); ++i) {
    fidget();
    // Whatever was done to them, parts left lying rest at their size on the belt, and those that
    // no longer wiggle stand upright.
    world.seconds(0.6);
    for (auto& part : loose(false)) {
      EXPECT_NEAR(part->transform().localScale().x, 0.7f, 1e-3) << "part " << part->name;
      if (!part->getComponent<Animator>()->enabled())
        EXPECT_NEAR(part->transform().localEulerAngles().z, 0, 1e-3) << "part " << part->name;
    }
  }
  // Then the child builds it, a part at a time, taking whatever is on top.
  for (int tries = 0; tries < 200 && !loose(false).empty(); ++tries) {
    auto candidates = loose(true);
    if (candidates.empty()) {
      world.seconds(0.5);
      continue;
    }
    build(where(candidates.front()));
    world.seconds(0.6);
  }
  EXPECT_TRUE(loose(false).empty());
  for (int f = 0; f < 900 && SceneManager::activeSceneName() != "Cem2"; ++f) world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Cem2");
  EXPECT_EQ(Log::errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, AssemblyChildPlay, ::testing::Range(0, 6));

// A damaged preference file's vehicle number still gives a vehicle to build: the first one, with
// one line saying why.
TEST(AssemblyStoredVehicle, ANumberNamingNoVehicleBuildsTheFirst) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  for (int stored : {6, -1, 2147483647}) {
    TestWorld world;
    PlayerPrefs::setInt("TruckNumber", stored);
    Log::clear();
    world.loadScene("TruckAssembling");
    world.frames(1);
    EXPECT_EQ(AssemblyManager::Instance->TruckNumber, 0) << stored;
    EXPECT_TRUE(GameObject::find("OriginalTrucks0")) << stored;
    EXPECT_TRUE(Log::contains("no vehicle " + std::to_string(stored))) << stored;
    world.seconds(2.5);  // the rack brings the first parts in
    auto parts = GameObject::find("OriginalTrucks0")->child(0);
    ASSERT_GT(parts->childCount(), 0u);
    EXPECT_TRUE(parts->child(0)->getComponent<Collider2D>()->enabled()) << stored;
  }
}

}  // namespace
