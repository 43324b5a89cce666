/*
 * Checks what the level start does with the vehicle: placing it, seating the driver, setting it
 * upright, ending the level and handing it to a carrier and back. Each test loads a level and then
 * calls the start directly or puts a named trigger under the vehicle. CarrierTest builds a carrier
 * with deck, arms and clip, and times the ride from the touch until the driving buttons return, so
 * boarding is part of every measured length.
 */
#include "LevelFixture.h"
#include "animation/Rotate.h"
#include "platform/render/Animation.h"

namespace driving_test {
namespace {

using StartPointTest = LevelTest;

TEST_F(StartPointTest, EveryLevelPlacesTheFirstVehicleAndWritesItsChoiceBack) {
  // Both keys start at 3, so finding 0 afterwards shows that the level wrote them and did not
  // merely leave them alone.
  PlayerPrefs::setInt("TruckNumber", 3);
  PlayerPrefs::setInt("CurrentCar", 3);
  play();
  EXPECT_EQ(start().CurrentCar->name, "Mixer(Clone)");
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("CurrentCar"), 0);
  EXPECT_NEAR(start().CurrentCar->transform().position().x, 0, 0.5f);
}

// The stored driver sits alone; a number with no figure (a damaged preference file) seats the
// first, with a line saying why.
TEST_F(StartPointTest, OnlyTheChosenDriverSits) {
  struct Case {
    int stored;
    std::vector<bool> shown;
  };
  // The figure is picked by index, and there are six: 2 shows the third, while the largest int
  // lies far outside and has to fall back to index 0.
  const Case cases[] = {{2, {false, false, true, false, false, false}},
                        {2147483647, {true, false, false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each round loads the level again, so the log is emptied first; otherwise a line from an
    // earlier round could answer the check.
    Log::clear();
    PlayerPrefs::setInt("DriverNumber", c.stored);
    play();
    // The seats are found by position: the driver figures hang under the body's child 6, so
    // reordering the body's children breaks this test.
    Ref<GameObject> holder = body()->child(6);
    std::vector<bool> shown;
    for (size_t i = 0; i < holder->childCount(); ++i) shown.push_back(holder->child(i)->activeSelf());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Log::contains("no driver " + std::to_string(c.stored)), c.stored == 2147483647);
  }
  PlayerPrefs::setInt("DriverNumber", 0);
}

TEST_F(StartPointTest, FlipBackRescueSetsTheBodyUprightThreeUnitsHigher) {
  play();
  body()->transform().setEulerAngles({0, 0, 170});
  Vec3 before = body()->transform().localPosition();
  // No frame runs between the two readings, so gravity plays no part and the height must differ by
  // exactly 3 units.
  start().Dead();
  EXPECT_NEAR(body()->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(body()->transform().localPosition().y, before.y + 3, 1e-4);
}

// The finish line, by the scene it is crossed in.
struct FinishCase {
  const char* scene;
  const char* writtenKey;  // null: none
};

class FinishTest : public LevelTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, WritesOnlyItsAreaFlagAndStillRunsTheWholeFinish) {
  play(GetParam().scene);
  PlayerPrefs::setInt("addd", 0);  // the kit's game manager raised it a second in
  triggerAt("Finish", "Untagged", underCar());
  world.frames(2);
  // Only the scene's own key may read 1. For Level0 that is DesrtLevelf, with the other two at 0;
  // a null writtenKey stops the comparison early and expects 0 for all three.
  for (const char* key : {"DesrtLevelf", "SeaLevelf", "SnowLevelf"})
    EXPECT_EQ(PlayerPrefs::getInt(key), GetParam().writtenKey && std::string(key) == GetParam().writtenKey) << key;
  EXPECT_EQ(car().maxSpeed, 0);
  EXPECT_EQ(car().RotateForce, 0);
  EXPECT_FLOAT_EQ(rb().gravityScale(), 0.5f);
  EXPECT_TRUE(active("particles0") && active("particles1"));
  EXPECT_TRUE(active("leftButton") && active("Rightutton"));
  EXPECT_TRUE(SoundManager::Instance->TouchSound->isPlaying());

  // The menu and the advert flag come together, between 7.5 s and 7.7 s after the crossing.
  world.seconds(7.5);
  EXPECT_EQ(PlayerPrefs::getInt("addd"), 0);
  EXPECT_FALSE(active("LevelUp"));
  world.seconds(0.2);
  EXPECT_EQ(PlayerPrefs::getInt("addd"), 1);
  EXPECT_TRUE(active("LevelUp"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FinishTest,
                         ::testing::Values(FinishCase{"Level0", "DesrtLevelf"}, FinishCase{"Level1", "SeaLevelf"},
                                           FinishCase{"Level2", nullptr}, FinishCase{"Level3", "SnowLevelf"},
                                           FinishCase{"Level4", nullptr}, FinishCase{"Level5", nullptr}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(StartPointTest, AnAdvertFlagAlreadyRaisedStaysRaised) {
  play();
  PlayerPrefs::setInt("addd", 1);
  // Calls the finish directly instead of crossing a trigger. The 8 s wait outlasts its delay, so
  // the flag is read after the finish has dealt with it.
  start().LevelEnd(body());
  world.seconds(8);
  EXPECT_EQ(PlayerPrefs::getInt("addd"), 1);
  EXPECT_TRUE(active("LevelUp"));
}

// A carrier touching the vehicle where it stands, with a deck under its wheels and a clip that
// lifts it 2 units; children 3 and 4 carry the crane's rotors.
class CarrierTest : public LevelTest {
 protected:
  Ref<GameObject> carrier(const char* name) {
    Ref<GameObject> c = triggerAt(name, "Untagged", underCar(), {1, 0.4f});
    world.build([&] {
      // The deck has to be created first: it becomes child 0, so Arm3 and Arm4 land on indices 3
      // and 4, where rotorsOn() looks.
      auto deck = plain("Deck", c);
      block(deck, {underCar().x, kRoadTop - 0.25f}, {6, 0.5f}, false);
      // The rotors start switched off, so finding them on later is the ride's doing.
      for (int i = 1; i < 5; ++i) plain("Arm" + std::to_string(i), c)->addComponent<Rotate>()->setEnabled(false);
      auto clip = c->addComponent<Animation>();
      clip->playAutomatically = false;
      // The clip sets the local position outright, so its keys start from where the carrier
      // stands; otherwise it would jump away when the clip begins.
      Vec3 at = c->transform().localPosition();
      clip->clips.push_back({"Lift", {{"", AnimatedProperty::Position, {{0, at}, {2, at + Vec3{0, 2, 0}}}}}});
    });
    // Taken before the frames in which the touch is noticed, so ride lengths include the boarding
    // time.
    touchedAt = Time::time();
    world.frames(2);
    return c;
  }
  bool rotorsOn(Ref<GameObject> c) {
    return c->child(3)->getComponent<Rotate>()->enabled() && c->child(4)->getComponent<Rotate>()->enabled();
  }
  // Seconds from the touch until the vehicle is handed back (buttons shown again).
  double rideLength() {
    while (!active("Rightutton") && Time::time() - touchedAt < 30) world.frames(1);
    return Time::time() - touchedAt;
  }
  double touchedAt = 0;
};

TEST_F(CarrierTest, CraneRideTakesFiveSecondsAfterBoardingAndStopsItsRotorsAfterwards) {
  play();
  Ref<GameObject> crane = carrier("CraneSeat");
  EXPECT_FALSE(active("Rightutton") || active("leftButton"));
  EXPECT_FALSE(crane->getComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(car().maxSpeed, 0);
  world.seconds(0.6);
  EXPECT_EQ(start().CurrentCar->parent(), crane);
  EXPECT_TRUE(SoundManager::Instance->BallonSound->isPlaying());
  world.seconds(0.5);
  EXPECT_TRUE(rotorsOn(crane));
  EXPECT_TRUE(crane->getComponent<Animation>()->isPlaying());
  // About one second of boarding plus the five seconds of the ride.
  EXPECT_NEAR(rideLength(), 6, 0.05);
  EXPECT_FALSE(start().CurrentCar->parent());
  EXPECT_FALSE(rotorsOn(crane));
  EXPECT_EQ(car().maxSpeed, 5);
  EXPECT_FLOAT_EQ(rb().gravityScale(), 2.1f);
  EXPECT_TRUE(active("leftButton"));
}

TEST_F(CarrierTest, ShipSailsTenSecondsAfterBoardingAndLeavesItsArmsAlone) {
  play();
  Ref<GameObject> ship = carrier("ship");
  world.seconds(1.1);
  EXPECT_TRUE(ship->getComponent<Animation>()->isPlaying());
  // This carrier has the same arms as the crane, but only the crane sets them turning.
  EXPECT_FALSE(rotorsOn(ship));
  EXPECT_NEAR(rideLength(), 11, 0.05);
  EXPECT_FALSE(start().CurrentCar->parent());
}

TEST_F(CarrierTest, TheVehicleRidesAlongWithTheCarrier) {
  play();
  carrier("CraneSeat");
  float y0 = body()->transform().position().y;
  world.seconds(3);
  // The clip starts about a second after the touch and rises 2 units in 2 s, so most of the lift
  // is done by now.
  EXPECT_GT(body()->transform().position().y, y0 + 1);
}

TEST_F(CarrierTest, LifterRaisesTheVehicleForTenSecondsAfterBoarding) {
  play();
  Ref<GameObject> lifter = carrier("Lifter");
  EXPECT_FALSE(active("Rightutton"));
  world.seconds(1.1);
  EXPECT_EQ(start().CurrentCar->parent(), lifter);
  world.seconds(1);
  EXPECT_TRUE(SoundManager::Instance->startSound->isPlaying());
  EXPECT_NEAR(rideLength(), 12, 0.05);
  EXPECT_EQ(car().maxSpeed, 5);
}

TEST_F(CarrierTest, EachCarrierCarriesOnce) {
  play();
  Ref<GameObject> crane = carrier("CraneSeat");
  world.seconds(6);
  ASSERT_TRUE(active("Rightutton"));
  // Puts the used carrier under the vehicle again. A second boarding would hide the buttons within
  // these frames.
  crane->transform().setPosition(underCar());
  world.frames(3);
  EXPECT_TRUE(active("Rightutton"));
}

}  // namespace
}  // namespace driving_test
