/*
 * Plays whole levels frame by frame and checks the rules of a race: coin counting and pickup,
 * jumps, the time scale, leaving a level, and the end and underpass triggers. Values that a level
 * reads while loading are set before the scene is loaded; the test then acts through
 * RacingManager::Instance, a key or a trigger placed under the vehicle. Contacts and timers need
 * frames to act, so the world is stepped before their effects are read, often to just before and
 * just after an expected moment.
 */
#include "LevelFixture.h"
#include "driving/coin.h"

namespace driving_test {
namespace {

using RaceTest = LevelTest;

// Reads Instance on each call, so it follows the manager of the level loaded last and needs a
// loaded level.
Ref<Text> score() { return RacingManager::Instance->ScoreTExt; }

TEST_F(RaceTest, StoredCoinTotalIsShownAndTheNextCoinAddsOne) {
  PlayerPrefs::setInt("CointTotal", 41);
  play();
  EXPECT_EQ(score()->text, "41");
  RacingManager::Instance->CollectCoins();
  EXPECT_EQ(score()->text, "42");
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 42);
  EXPECT_EQ(RacingManager::Instance->scoreCounter, 42);
}

TEST_F(RaceTest, AFullPurseStaysFull) {
  // This is the largest 32-bit int. One more coin would overflow it, so the total has to stop
  // here.
  PlayerPrefs::setInt("CointTotal", 2147483647);
  play();
  RacingManager::Instance->CollectCoins();
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 2147483647);
  EXPECT_EQ(score()->text, "2147483647");
}

// A damaged preference file's view shows the first view, and the level is set up all the same.
TEST_F(RaceTest, AViewNumberWithoutAViewShowsTheFirst) {
  PlayerPrefs::setInt("ViewNumber", -7);
  PlayerPrefs::setInt("CointTotal", 5);
  world.loadScene("Level4");
  for (const char* set : {"BackGrounds", "BackGrounds2"})
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active(set + std::to_string(i)), i == 0) << set << i;
  EXPECT_EQ(score()->text, "5");
  EXPECT_TRUE(Log::contains("no view -7"));
  // Puts the key back so that the damaged number does not reach a later level load.
  PlayerPrefs::setInt("ViewNumber", 0);
}

TEST_F(RaceTest, StartHandsTheForwardSpeedOverAndShowsTheChosenViewOnly) {
  PlayerPrefs::setInt("ViewNumber", 2);
  // The level hands raceSpeed over while it loads. Changing it to 300 right after the load and
  // still finding 520 on the vehicle shows that the vehicle keeps its own value.
  raceSpeed = 520;
  world.loadScene("Level4");
  raceSpeed = 300;
  EXPECT_EQ(car().maxspeed222222222222, 520);
  for (const char* set : {"BackGrounds", "BackGrounds2"})
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active(set + std::to_string(i)), i == 2) << set << i;
}

// A coin at `ahead` units in front of the vehicle, at any height.
struct CoinCase {
  float ahead, height;
  bool taken;
};

class CoinTest : public LevelTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, IsTakenOnceLessThanFourUnitsAhead) {
  play();
  rb().setBodyType(BodyType::Static);  // hold the vehicle at a round x
  Vec3 car = {2, body()->transform().position().y, 0};
  body()->transform().setPosition(car);
  world.frames(1);
  Ref<coin> c;
  world.build([&] {
    auto obj = plain("Coin");
    // The position is set before the component is added. Left at the origin, the coin would be 2
    // units behind the vehicle at x = 2 and would be taken in every case.
    obj->transform().setPosition({car.x + GetParam().ahead, car.y + GetParam().height, 0});
    c = obj->addComponent<coin>();
  });
  world.frames(1);
  EXPECT_EQ(c->isDone, GetParam().taken);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), GetParam().taken ? 1 : 0);
  EXPECT_EQ(SoundManager::Instance->CoinSound->isPlaying(), GetParam().taken);
  world.seconds(0.3);
  if (GetParam().taken) {
    EXPECT_NEAR(c->transform().position().x, car.x + 1, 1e-3);  // flown into the vehicle
    EXPECT_NEAR(c->transform().position().y, car.y, 1e-3);
  }
  world.seconds(0.15);
  // The reference turns false once its object is destroyed: a taken coin is gone 0.45 s after the
  // pickup, an untaken one is still there.
  EXPECT_EQ(bool(c), !GetParam().taken);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), GetParam().taken ? 1 : 0);  // counted once
}

// The limit is exclusive and applies to the signed x difference alone. With the vehicle at x = 2,
// a coin at 6 is exactly 4 ahead and stays; one 6 units higher at 5.9 is taken, and so is one 5
// units behind.
INSTANTIATE_TEST_SUITE_P(Distances, CoinTest,
                         ::testing::Values(CoinCase{3.9f, 0, true}, CoinCase{4.0f, 0, false},
                                           CoinCase{3.9f, 6, true}, CoinCase{-5, 0, true}));

TEST_F(RaceTest, ACoinWithoutAVehicleInTheSceneStaysPut) {
  play();
  Ref<coin> c;
  destroy(start().CurrentCar);
  // Lets the removal take effect before the coin exists, so the coin never sees a vehicle.
  world.frames(1);
  world.build([&] { c = plain("Coin")->addComponent<coin>(); });
  world.frames(3);
  EXPECT_FALSE(c->isDone);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 0);
}

TEST_F(RaceTest, EachJumpRestoresTheDragTwoSecondsLaterOnItsOwn) {
  play();
  world.holdKey("space", 0);
  EXPECT_EQ(rb().angularDrag(), 10);
  EXPECT_TRUE(SoundManager::Instance->jumpSound->isPlaying());
  EXPECT_GT(rb().velocity().y, 5);
  world.seconds(1);
  RacingManager::Instance->Jump();
  world.seconds(1);
  EXPECT_EQ(rb().angularDrag(), 2);  // the first jump's timer, while the second still runs
  // Neither a jump (10) nor its timer (2) sets a drag of 7, so 7 marks whether a timer has fired.
  // The second jump came at 1 s: its timer is still waiting at 2.9 s and has run by 3.05 s.
  rb().setAngularDrag(7);
  world.seconds(0.9);
  EXPECT_EQ(rb().angularDrag(), 7);
  world.seconds(0.15);
  EXPECT_EQ(rb().angularDrag(), 2);
}

TEST_F(RaceTest, KeepsTheGameRunningAtNormalSpeed) {
  play();
  Time::setTimeScale(0);
  world.frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
}

// Jumps do not stack in the air: the drag steps stay, the lift does not come.
TEST_F(RaceTest, AJumpInTheAirOnlySteadiesTheVehicle) {
  play();
  RacingManager::Instance->Jump();
  world.seconds(0.2);
  ASSERT_FALSE(car().isGrounded);
  // Taken just before the second jump. Gravity alone makes the next frame slower, whereas another
  // lift would make it faster.
  float rising = rb().velocity().y;
  RacingManager::Instance->Jump();
  world.frames(1);
  EXPECT_LT(rb().velocity().y, rising) << "no second lift";
  EXPECT_EQ(rb().angularDrag(), 10);
  EXPECT_TRUE(SoundManager::Instance->jumpSound->isPlaying());
}

TEST_F(RaceTest, NoJumpWhileASetPieceHasTheVehicle) {
  play();
  // Hidden buttons mean that a set piece has the vehicle. Both the key and the direct call must
  // then be refused entirely; a jump in the air would still raise the drag to 10.
  start().showButtons(false);
  world.holdKey("space", 0);
  RacingManager::Instance->Jump();
  world.frames(2);
  EXPECT_NEAR(rb().velocity().y, 0, 0.1f);
  EXPECT_EQ(rb().angularDrag(), 2);
}

// The pause panel and the lose menu hold the game still; nothing else does.
TEST_F(RaceTest, LeavesTheTimeScaleAloneWhileTheLoseMenuIsOpen) {
  play();
  find("LoseMenu")->setActive(true);
  Time::setTimeScale(0);
  world.holdKey("space", 0);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_NEAR(rb().velocity().y, 0, 0.1f) << "nor does the jump key act";
  find("LoseMenu")->setActive(false);
  world.frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
}

class LeavingTest : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingTest, ReplayGoesToTheFirstLevelAndHomeToTheSelection) {
  SceneManager::registerScene("selection", [] {});
  PlayerPrefs::setInt("isDeco", 1);
  play(GetParam());
  RacingManager::Instance->Replay();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Level0");
  EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 0);
  // Replay has just lowered the flag, so it is raised again to see Home lower it too.
  PlayerPrefs::setInt("isDeco", 1);
  RacingManager::Instance->Home();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "selection");
  EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("Pausess"), 1);
}

// Starting scenes other than Level0 show that Replay does not simply reload the current one: from
// Level3 it goes to Level0.
INSTANTIATE_TEST_SUITE_P(Scenes, LeavingTest, ::testing::Values("Level0", "Level3", "Level5", "RacingLevel"));

TEST_F(RaceTest, EndObjectCelebratesThenFreezesTheVehicleUnderTheLevelUpPanel) {
  play();
  Ref<GameObject> end = triggerAt("end", "Untagged", underCar());
  world.build([&] { end->addComponent<AudioSource>()->setClip(AudioClips::get("completion")); });
  world.frames(2);
  EXPECT_TRUE(end->getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(RacingManager::Instance->fullScreenEffect->isPlaying());
  EXPECT_NEAR(RacingManager::Instance->fullScreenEffect->transform().position().x, underCar().x, 0.2f);
  EXPECT_TRUE(SoundManager::Instance->AirSound->isPlaying());
  // The panel is still closed after 1.9 s and open 0.15 s later, which puts its delay at about two
  // seconds.
  world.seconds(1.9);
  EXPECT_FALSE(active("LevelUpPop"));
  world.seconds(0.15);
  EXPECT_TRUE(active("LevelUpPop"));
  EXPECT_EQ(rb().bodyType(), BodyType::Static);
}

TEST_F(RaceTest, UnderpassHoldsTheVehicleThenPushesItOnAndRaisesTheGateAgain) {
  play();
  Ref<GameObject> gate = triggerAt("underPass", "Untagged", underCar());
  gate->transform().setEulerAngles({0, 0, 32});
  world.frames(2);
  EXPECT_EQ(car().maxSpeed, 0);
  EXPECT_EQ(rb().mass(), 25);
  world.seconds(1.4);
  EXPECT_NEAR(gate->transform().eulerAngles().z, 0, 1);
  // Remembered while the vehicle is still held, so that the distance checked later comes from the
  // push.
  float x = body()->transform().position().x;
  world.seconds(0.2);
  EXPECT_EQ(car().maxSpeed, 5);
  EXPECT_EQ(rb().mass(), 14);
  EXPECT_TRUE(SoundManager::Instance->SpraySound->isPlaying());
  world.seconds(0.5);
  EXPECT_GT(body()->transform().position().x, x + 1);
  world.seconds(0.5);
  EXPECT_FALSE(SoundManager::Instance->SpraySound->isPlaying());
  world.seconds(2);
  EXPECT_NEAR(gate->transform().eulerAngles().z, 32, 0.5);
}

// The push leaves the vehicle on a long bridge deck: the deck stays down under it, and rises once
// the vehicle is off it.
TEST_F(RaceTest, TheBridgeRisesOnlyOnceTheVehicleIsOffIt) {
  play();
  Vec2 at = underCar();
  Ref<GameObject> gate = triggerAt("underPass", "Untagged", at);
  // The deck is a child of the gate and turns with it. It is 20 wide around at.x + 8, so it
  // reaches from at.x - 2 to at.x + 18, with its top level with the road.
  world.build([&] { block(plain("Plank", gate), {at.x + 8, kRoadTop - 0.1f}, {20, 0.2f}, false); });
  float highest = 0;
  // Keeps the highest angle of all 300 frames, so a short rise in between is noticed even if the
  // gate comes down again.
  for (int i = 0; i < 300; ++i) {
    world.frames(1);
    highest = std::max(highest, gate->transform().eulerAngles().z);
  }
  EXPECT_LT(body()->transform().position().x, at.x + 15) << "still on the deck";
  EXPECT_LT(highest, 0.01f);
  Transform& car = start().CurrentCar->transform();
  // Thirty units carry the vehicle past the deck's far end at at.x + 18, which lets the gate rise.
  car.setPosition(car.position() + Vec3{30, 0, 0});
  world.seconds(2.5);
  EXPECT_NEAR(gate->transform().eulerAngles().z, 32, 0.5);
}

}  // namespace
}  // namespace driving_test
