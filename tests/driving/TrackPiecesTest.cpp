/*
 * Checks three pieces of a track in small worlds built by hand: the finish gate's menu, the timed
 * stones, and the track, coins and background that go with the stored vehicle. Objects are made
 * inside world.build(); the gate and the stones are then read after frames or seconds have run,
 * while the controller must have made its choice by the time build() returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driving/Controller.h"
#include "driving/FinishTrigger.h"
#include "driving/StoneCreator.h"
#include "platform/app/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace pf;

struct TrackPiecesTest : ::testing::Test {
  TestWorld world;
  Ref<GameObject> at(std::string name, Vec3 p) {
    auto o = GameObject::create(std::move(name));
    o->transform().setPosition(p);
    return o;
  }
};

// The finish menu answers 3D volumes of the player only.
struct FinishCase {
  const char* tag;
  bool volume;  // a 3D box (else a 2D trigger)
  bool shown;
};

class FinishVolumeTest : public TrackPiecesTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishVolumeTest, ShowsTheMenuOnlyForThePlayersVolume) {
  Ref<FinishTrigger> finish;
  world.build([&] {
    auto gate = at("FinishTrigger", {5, 0, 0});
    // The gate carries a 3D and a 2D trigger, so the 2D car does meet something and the menu has
    // to stay hidden by choice, not for lack of a contact.
    gate->addComponent<BoxCollider>()->isTrigger = true;
    gate->addComponent<BoxCollider2D>()->setTrigger(true);
    finish = gate->addComponent<FinishTrigger>();
    finish->finishMenu = GameObject::create("finishMenu");
    finish->finishMenu->setActive(false);
    auto car = at("Car", {0, 0, 0});
    car->tag = GetParam().tag;
    // The 2D car needs a rigid body for its trigger contact to be reported, and no gravity so that
    // it stays level with the gate.
    if (GetParam().volume)
      car->addComponent<BoxCollider>();
    else
      car->addComponent<Rigidbody2D>()->setGravityScale(0);
    car->addComponent<BoxCollider2D>();
  });
  world.frames(3);
  EXPECT_FALSE(finish->finishMenu->activeSelf());
  GameObject::find("Car")->transform().setPosition({5, 0, 0});
  world.frames(2);
  EXPECT_EQ(finish->finishMenu->activeSelf(), GetParam().shown);
}

// The second and third case each change one thing from the first, the tag or the kind of collider,
// so a failure points at the condition that broke.
INSTANTIATE_TEST_SUITE_P(Contacts, FinishVolumeTest,
                         ::testing::Values(FinishCase{"Player", true, true}, FinishCase{"Untagged", true, false},
                                           FinishCase{"Player", false, false}));

TEST_F(TrackPiecesTest, StonesComeEveryTwoSecondsAndGoFifteenSecondsLater) {
  world.build([&] {
    auto creator = at("StoneCreator", {3, 8, 0})->addComponent<StoneCreator>();
    // The creator is tilted so that a stone copying its rotation would show 40 degrees instead of
    // 0.
    creator->transform().setEulerAngles({0, 0, 40});
    creator->stone = Template{"Stone", [] { return GameObject::create("Stone"); }};
  });
  auto stones = [] {
    int n = 0;
    // Counts root objects by their exact clone name; a stone placed under a parent would be
    // missed.
    GameObject::forEachRoot([&](const GameObject& o) { n += o.name == "Stone(Clone)"; });
    return n;
  };
  world.seconds(1.9);
  EXPECT_EQ(stones(), 0);
  world.seconds(0.2);
  ASSERT_EQ(stones(), 1);
  // Keeps hold of the first stone itself, since later ones share its name. The Ref turns false
  // once its object is destroyed, which is what the last two checks read.
  Ref<GameObject> first = GameObject::find("Stone(Clone)");
  EXPECT_EQ(first->transform().position(), (Vec3{3, 8, 0}));
  EXPECT_NEAR(first->transform().eulerAngles().z, 0, 1e-3);  // no rotation of its own
  world.seconds(2);
  EXPECT_EQ(stones(), 2);
  // The clock stands at 1.9 + 0.2 + 2 = 4.1 seconds, and this brings it to 17.0. The first stone
  // came at about 2, so its fifteen seconds end between here and 17.2.
  world.seconds(12.9);
  EXPECT_TRUE(first);
  world.seconds(0.2);
  EXPECT_FALSE(first);
}

TEST_F(TrackPiecesTest, ControllerShowsTheChosenVehiclesTrackCoinsAndBackground) {
  // Stored before the build because the controller reads it while starting. The three lists run in
  // parallel: 1 picks Tracks[1], CoinsSpawner[1] and bg_1.
  PlayerPrefs::setInt("TruckNumber", 1);
  Ref<Controller> c;
  world.build([&] {
    c = GameObject::create("Controller")->addComponent<Controller>();
    for (int i = 0; i < 3; ++i) {
      c->Tracks.push_back(GameObject::create("Tracks" + std::to_string(i)));
      c->CoinsSpawner.push_back(GameObject::create("CoinsSpawner" + std::to_string(i)));
      c->bgs.push_back("sprites/game/bg_" + std::to_string(i) + ".svg");
    }
    c->bg = GameObject::create("bg")->addComponent<SpriteRenderer>();
  });
  std::vector<bool> tracks, coins;
  for (int i = 0; i < 3; ++i) {
    tracks.push_back(c->Tracks[i]->activeSelf());
    coins.push_back(c->CoinsSpawner[i]->activeSelf());
  }
  EXPECT_THAT(tracks, ::testing::ElementsAre(false, true, false));
  EXPECT_THAT(coins, ::testing::ElementsAre(false, true, false));
  EXPECT_EQ(c->bg->sprite, "sprites/game/bg_1.svg");
}

}  // namespace
