// The set pieces played at the worst moments: a jump at every tenth of a second of the second
// before a set piece takes the vehicle, and reversing off a carrier into its pit.
#include "LevelPlay.h"

#include "platform/physics/BoxCollider2D.h"

namespace driving_test {
namespace {

struct SetPiece {
  const char* level;
  const char* name;  // the object that takes the vehicle
};

std::ostream& operator<<(std::ostream& out, const SetPiece& s) { return out << s.level << " " << s.name; }

// Whether the set piece has taken the vehicle: a carrier's trigger goes off, a drawbridge turns,
// a sign turns solid.
bool taken(const GameObject& piece) {
  if (piece.name == "underPass") return piece.transform().eulerAngles().z < 31.9f;
  Ref<BoxCollider2D> box = piece.getComponent<BoxCollider2D>();
  return piece.name == "Sign" ? !box->isTrigger() : !box->enabled();
}

// The game time, with the finger on the gas button from the start, at which the set piece takes
// the vehicle or the vehicle's nose reaches it.
double whenReached(const SetPiece& s) {
  LevelPlay p(s.level);
  Ref<GameObject> piece = GameObject::find(s.name);
  p.gasFinger(true);
  float x = piece->transform().position().x;
  EXPECT_TRUE(p.until([&] { return taken(*piece) || p.at().x + 2 > x; }, 90)) << "never reached";
  return p.t;
}

class JumpScanTest : public ::testing::TestWithParam<SetPiece> {};

TEST_P(JumpScanTest, NoJumpInTheSecondBeforeItStrandsTheVehicle) {
  double reached = whenReached(GetParam());
  for (int tenth = 1; tenth <= 10; ++tenth) {
    LevelPlay p(GetParam().level);
    p.gasFinger(true);
    p.until([] { return false; }, reached - 0.1 * tenth);
    p.tapJump();
    EXPECT_TRUE(p.until([&] { return p.finished() || p.lost(); }, 120) && p.finished())
        << "jump " << 0.1 * tenth << " s before: stopped at x " << p.at().x << ", y " << p.at().y
        << (p.lost() ? ", lost" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(SetPieces, JumpScanTest,
                         ::testing::Values(SetPiece{"Level0", "underPass"}, SetPiece{"Level0", "Sign"},
                                           SetPiece{"Level0", "Lifter"}, SetPiece{"Level1", "Sign"},
                                           SetPiece{"Level1", "CraneSeat"}, SetPiece{"Level2", "ship"},
                                           SetPiece{"Level3", "Sign"}, SetPiece{"Level3", "CraneSeat"},
                                           SetPiece{"Level3", "underPass"},
                                           SetPiece{"Level4", "Sign"}, SetPiece{"Level4", "ship"}, SetPiece{"Level4", "Lifter"},
                                           SetPiece{"Level5", "ship"}, SetPiece{"Level5", "CraneSeat"}));

class CarrierFallTest : public ::testing::TestWithParam<SetPiece> {};

// Off the far end of the ride, backward, into the pit it crossed.
TEST_P(CarrierFallTest, ReversingOffTheCarrierIntoItsPitShowsTheLoseMenuWithinFourSeconds) {
  LevelPlay p(GetParam().level);
  Ref<GameObject> piece = GameObject::find(GetParam().name);
  p.gasFinger(true);
  ASSERT_TRUE(p.until([&] { return taken(*piece); }, 90));
  p.gasFinger(false);
  ASSERT_TRUE(p.until([&] { return p.buttonsShown() && p.still(); }, 20)) << "the ride hands the vehicle back";
  float deck = p.at().y;
  p.brakeFinger(true);
  ASSERT_TRUE(p.until([&] { return p.at().y < deck - 0.5f; }, 10)) << "it reverses off";
  double off = p.t;
  EXPECT_TRUE(p.until([&] { return p.lost(); }, 4)) << "after " << p.t - off << " s at y " << p.at().y;
  p.brakeFinger(false);
  p.until([] { return false; }, 1);
  EXPECT_EQ(Time::timeScale(), 0) << "the lose menu holds the game still";
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarrierFallTest,
                         ::testing::Values(SetPiece{"Level1", "CraneSeat"}, SetPiece{"Level2", "ship"},
                                           SetPiece{"Level3", "CraneSeat"}, SetPiece{"Level4", "ship"},
                                           SetPiece{"Level5", "ship"}, SetPiece{"Level5", "CraneSeat"}));

}  // namespace
}  // namespace driving_test

namespace driving_test {
namespace {

class BridgeBrakeTest : public ::testing::TestWithParam<SetPiece> {};

// The brake pressed at any tenth of the second before the bridge takes the vehicle, and no finger
// after it: wherever the push leaves the vehicle, the gas takes it on to the end.
TEST_P(BridgeBrakeTest, BrakeBeforeTheBridgeThenNoFingerThenGasReachesTheEnd) {
  double reached = whenReached(GetParam());
  for (int tenth = 1; tenth <= 10; ++tenth) {
    LevelPlay p(GetParam().level);
    Ref<GameObject> bridge = GameObject::find(GetParam().name);
    p.gasFinger(true);
    p.until([] { return false; }, reached - 0.1 * tenth);
    p.gasFinger(false);
    p.brakeFinger(true);
    ASSERT_TRUE(p.until([&] { return taken(*bridge); }, 10));
    p.brakeFinger(false);
    p.until([] { return false; }, 6);
    EXPECT_TRUE(p.holdGasToTheEnd()) << "brake " << 0.1 * tenth << " s before: stopped at x " << p.at().x
                                     << ", the bridge at " << bridge->transform().eulerAngles().z
                                     << (p.lost() ? ", lost" : "");
  }
}

class LifterBackTest : public ::testing::TestWithParam<SetPiece> {};

// Nothing below takes the vehicle up again: the raised platform keeps it from reversing, or
// jumping backward, off its back.
TEST_P(LifterBackTest, ReversingOnTheRaisedLifterStaysUpAndDrivesOn) {
  for (bool jump : {false, true}) {
    LevelPlay p(GetParam().level);
    Ref<GameObject> lifter = GameObject::find(GetParam().name);
    p.gasFinger(true);
    ASSERT_TRUE(p.until([&] { return taken(*lifter); }, 90));
    p.gasFinger(false);
    ASSERT_TRUE(p.until([&] { return p.buttonsShown(); }, 20));
    float top = p.at().y;
    p.brakeFinger(true);
    p.until([] { return false; }, 0.5);
    if (jump) p.tapJump();
    p.until([] { return false; }, 4);
    p.brakeFinger(false);
    p.until([] { return false; }, 2);
    EXPECT_GT(p.at().y, top - 0.5f) << (jump ? "jumping back" : "reversing") << ": fell to x " << p.at().x;
    EXPECT_TRUE(p.holdGasToTheEnd()) << "stopped at x " << p.at().x << ", y " << p.at().y;
  }
}

INSTANTIATE_TEST_SUITE_P(Lifters, LifterBackTest,
                         ::testing::Values(SetPiece{"Level0", "Lifter"}, SetPiece{"Level4", "Lifter"}));

INSTANTIATE_TEST_SUITE_P(Bridges, BridgeBrakeTest,
                         ::testing::Values(SetPiece{"Level0", "underPass"}, SetPiece{"Level3", "underPass"}));

}  // namespace
}  // namespace driving_test
