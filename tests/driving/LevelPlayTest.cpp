// Every level as a child drives it: the finger never lifted, the arrow key, the finger lifted at
// every stop and pressed again late, and reversing from the start.
#include "LevelPlay.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "shell/SoundManager.h"

namespace driving_test {
namespace {

class WholeLevelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeLevelTest, AFingerHeldOnGasFromStartToFinishReachesTheEnd) {
  LevelPlay p(GetParam());
  EXPECT_TRUE(p.holdGasToTheEnd()) << "stopped at x " << p.at().x << (p.lost() ? ", lost" : "");
}

TEST_P(WholeLevelTest, TheRightArrowKeyHeldReachesTheEnd) {
  LevelPlay p(GetParam());
  p.input().feedKey("right", true);
  EXPECT_TRUE(p.until([&] { return p.finished() || p.lost(); }, 120) && p.finished())
      << "stopped at x " << p.at().x << (p.lost() ? ", lost" : "");
  p.input().feedKey("right", false);
}

TEST_P(WholeLevelTest, AFingerLiftedAtEveryStopAndPressedLateReachesTheEnd) {
  LevelPlay p(GetParam());
  EXPECT_TRUE(p.liftAtEveryStop()) << "stopped at x " << p.at().x << (p.lost() ? ", lost" : "");
}

// A second finger taps the brake every few seconds; the first never leaves the gas button.
TEST_P(WholeLevelTest, AFingerHeldOnGasWhileAnotherTapsTheBrakeNowAndThenReachesTheEnd) {
  LevelPlay p(GetParam());
  Ref<GameObject> brake = StartPoint::Instance->leftButton;
  p.gasFinger(true);
  double nextTap = 5;
  bool done = p.until([&] {
    if (p.t > nextTap && p.buttonsShown()) {
      p.secondFingerTap(brake);
      nextTap = p.t + 5;
    }
    return p.finished() || p.lost();
  }, 150);
  p.gasFinger(false);
  EXPECT_TRUE(done && p.finished()) << "stopped at x " << p.at().x << (p.lost() ? ", lost" : "");
}

// At every ride the finger lifts as the buttons go, and goes down again on the empty spot where the
// gas was half a second later; it stays there until the end.
TEST_P(WholeLevelTest, AFingerPutDownWhereTheGasWasWhileTheButtonsAreAwayDrivesOnWhenTheyComeBack) {
  LevelPlay p(GetParam());
  enum class Finger { OnGas, Lifted, PutBack } finger = Finger::OnGas;
  double putBackAt = 0;
  int rides = 0;
  p.gasFinger(true);
  bool done = p.until([&] {
    if (finger == Finger::OnGas && !p.buttonsShown()) {
      p.gasFinger(false);
      finger = Finger::Lifted;
      putBackAt = p.t + 0.5;
      ++rides;
    } else if (finger == Finger::Lifted && p.t >= putBackAt) {
      p.gasFinger(true);
      finger = Finger::PutBack;
    } else if (finger == Finger::PutBack && p.buttonsShown()) {
      finger = Finger::OnGas;
    }
    return p.finished() || p.lost();
  }, 150);
  p.gasFinger(false);
  EXPECT_TRUE(done && p.finished()) << "stopped at x " << p.at().x << " after " << rides << " rides"
                                    << (p.lost() ? ", lost" : "");
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeLevelTest, ::testing::ValuesIn(kAllLevels));

// The finish has the vehicle: jumps from the line on would float it over the end and off the road.
class PastTheFinishTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PastTheFinishTest, JumpsTappedPastTheFinishLineLeaveTheVehicleFrozenOnTheRoad) {
  LevelPlay p(GetParam());
  p.gasFinger(true);
  ASSERT_TRUE(p.until([] { return StartPoint::Instance->crossedFinish; }, 120));
  p.gasFinger(false);
  float road = p.at().y;
  float highest = road;
  double nextJump = 0;
  p.until([&] {
    if (p.t > nextJump) {
      p.tapJump();
      nextJump = p.t + 0.3;
    }
    highest = std::max(highest, p.at().y);
    return false;
  }, 10);
  EXPECT_TRUE(p.finished());
  EXPECT_EQ(StartPoint::Instance->carRigidbody().bodyType(), BodyType::Static) << "the end froze it, at x " << p.at().x;
  EXPECT_NEAR(p.at().y, road, 0.5f);
  EXPECT_LT(highest, road + 0.5f) << "no jump";
}

INSTANTIATE_TEST_SUITE_P(Levels, PastTheFinishTest, ::testing::ValuesIn(kRaces));

// The crane picture's own hook, whose left edge is at this share of its width, hangs clear ahead of
// the vehicle that the ride sets down.
class CraneHookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CraneHookTest, ThePicturesHookHangsAheadOfTheVehicleSetDown) {
  constexpr float kHookLeftEdge = 0.827f;
  LevelPlay p(GetParam());
  Ref<GameObject> seat = GameObject::find("CraneSeat");
  p.gasFinger(true);
  ASSERT_TRUE(p.until([&] { return !seat->getComponent<BoxCollider2D>()->enabled(); }, 90));
  ASSERT_TRUE(p.until([&] { return p.buttonsShown(); }, 10)) << "the ride ends";
  p.gasFinger(false);
  Ref<SpriteRenderer> crane = GameObject::find("CraneTower")->getComponent<SpriteRenderer>();
  float hook = crane->transform().position().x - crane->size.x / 2 + kHookLeftEdge * crane->size.x;
  for (const Ref<SpriteRenderer>& art : StartPoint::Instance->CurrentCar->getComponentsInChildren<SpriteRenderer>())
    if (art->gameObject().activeInHierarchy())
      EXPECT_LT(art->transform().position().x + art->size.x / 2 * art->transform().lossyScale().x, hook)
          << art->gameObject().name;
}

INSTANTIATE_TEST_SUITE_P(Cranes, CraneHookTest, ::testing::Values("Level1", "Level3", "Level5"));

// The race's jump button acts as the finger goes down: held, it has jumped; let go, no more.
TEST(JumpButtonTest, AFingerHeldOnItJumpsAtOnceAndLettingGoAddsNothing) {
  LevelPlay p("Level0");
  Vec2 jump = p.input().worldToScreen(GameObject::find("Jump")->transform().position().xy());
  float road = p.at().y, highest = road;
  auto rise = [&] {
    highest = std::max(highest, p.at().y);
    return false;
  };
  p.input().feedPointer(jump.x, jump.y, true, 1);
  p.frame();
  EXPECT_TRUE(SoundManager::Instance->jumpSound->isPlaying());
  p.until(rise, 2);
  EXPECT_GT(highest, road + 2) << "jumped while held";
  p.input().feedPointer(jump.x, jump.y, false, 1);
  float before = highest;
  highest = p.at().y;
  p.until(rise, 2);
  EXPECT_LT(highest, before - 1) << "no second jump on letting go";
  EXPECT_NEAR(p.at().y, road, 0.2f);
}

// The dig draws the truck up beside the pile while the camera waits where it was: the truck stays
// whole in the view, on a 4:3 screen too, from the drop on the pile to the return of the buttons.
TEST(DiggerTest, TheTruckDrawnToThePileStaysInTheViewOnANarrowScreen) {
  LevelPlay p("Level5");
  Vec2 from = p.input().worldToScreen(GameObject::find("DiggerParent")->transform().position().xy());
  Vec2 to = p.input().worldToScreen(GameObject::find("Pile")->transform().position().xy());
  for (int i = 0; i <= 20; ++i) {
    Vec2 at = from + (to - from) * (float(i) / 20);
    p.input().feedPointer(at.x, at.y, true);
    p.frame();
  }
  p.input().feedPointer(to.x, to.y, false);
  ASSERT_TRUE(p.until([&] { return !p.buttonsShown(); }, 1)) << "the dig starts";
  Ref<Camera> cam = Camera::main();
  int outside = 0;
  p.until([&] {
    float halfWidth = cam->orthographicSize * 4 / 3, x = cam->transform().position().x;
    for (const Ref<SpriteRenderer>& art : StartPoint::Instance->CurrentCar->getComponentsInChildren<SpriteRenderer>()) {
      float reach = art->transform().position().x + art->size.x / 2 * art->transform().lossyScale().x;
      if (art->gameObject().activeInHierarchy() && reach > x + halfWidth && outside++ < 3)
        ADD_FAILURE() << art->gameObject().name << " reaches " << reach << ", the view ends at " << x + halfWidth;
    }
    return p.buttonsShown();
  }, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(p.buttonsShown());
}

// Both buttons held: the later press drives; lifting either finger hands the drive to the other.
TEST(BothButtonsTest, LiftingOneFingerHandsTheDriveToTheButtonStillHeld) {
  LevelPlay p("Level2");
  Ref<GameObject> gas = StartPoint::Instance->Rightutton, brake = StartPoint::Instance->leftButton;
  Vec2 brakeScreen = p.input().worldToScreen(brake->transform().position().xy());
  auto brakeFinger = [&](bool down) { p.input().feedPointer(brakeScreen.x, brakeScreen.y, down, 1); };
  CarController& car = StartPoint::Instance->carController();
  p.gasFinger(true);
  p.until([] { return false; }, 2);
  brakeFinger(true);
  p.frame();
  EXPECT_EQ(car.HoriTemp, -1);
  p.until([] { return false; }, 1);
  brakeFinger(false);
  p.frame();
  EXPECT_EQ(car.HoriTemp, 1) << "the gas finger drives again";
  EXPECT_EQ(brake->transform().localScale().x, 1) << "the lifted button looks released";
  float x = p.at().x;
  p.until([] { return false; }, 2);
  EXPECT_GT(p.at().x, x + 1);
  brakeFinger(true);
  p.frame();
  p.gasFinger(false);
  p.frame();
  EXPECT_EQ(car.HoriTemp, -1) << "the brake finger takes over";
  EXPECT_FLOAT_EQ(gas->transform().localScale().x, 0.573f);
  brakeFinger(false);
  p.frame();
  EXPECT_EQ(car.HoriTemp, 0) << "no finger, no drive";
}

constexpr float kRaceZoom = 6.4f;  // the race opened from the decoration screen

// Whether a picture of the road's earth lies behind `p`, where `p` is below the road; anything
// goes above the road and over a pit, where the view looks down into the ravine.
bool earthBehind(Vec2 p) {
  bool underRoad = false;
  for (const Ref<GameObject>& piece : GameObject::findGameObjectsWithTag("Myground")) {
    if (piece->name != "Road") continue;
    auto outline = piece->getComponent<Collider2D>()->outline().points;
    Vec2 a = outline[0], b = outline[1];
    if (p.x < a.x || p.x > b.x || p.y > a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x)) continue;
    underRoad = true;
    for (const Ref<SpriteRenderer>& art : piece->getComponentsInChildren<SpriteRenderer>()) {
      Vec3 local = art->transform().inverseTransformPoint({p.x, p.y, 0});
      if (std::fabs(local.x) <= art->size.x / 2 && std::fabs(local.y) <= art->size.y / 2) return true;
    }
  }
  return !underRoad;
}

// Below its road band the road shows earth everywhere, at its bends and at the ends of its stretches
// too: the top-most picture there is one's earth, never the road band of a neighbour or of the
// earth behind.
TEST_P(WholeLevelTest, UnderTheRoadBandTheRoadShowsOnlyEarth) {
  LevelPlay p(GetParam());
  constexpr float kBandShare = 0.47f;  // of the road picture's height, its road band from the top
  struct Art {
    Ref<SpriteRenderer> sprite;
    size_t drawn;  // later ones are drawn over earlier ones of the same order
  };
  std::vector<Art> arts;
  std::vector<std::pair<Vec2, Vec2>> surfaces;
  for (const Ref<GameObject>& piece : GameObject::findGameObjectsWithTag("Myground")) {
    if (piece->name != "Road") continue;
    auto outline = piece->getComponent<Collider2D>()->outline().points;
    surfaces.push_back({outline[0], outline[1]});
    for (const Ref<SpriteRenderer>& art : piece->getComponentsInChildren<SpriteRenderer>()) arts.push_back({art, arts.size()});
  }
  auto surfaceAt = [](std::pair<Vec2, Vec2> s, float x) {
    return s.first.y + (s.second.y - s.first.y) * (x - s.first.x) / (s.second.x - s.first.x);
  };
  // Deep enough below every road there (at a cliff the lower road's band is the road itself).
  auto underEveryBand = [&](Vec2 at) {
    for (auto s : surfaces)
      if (at.x >= s.first.x && at.x <= s.second.x && surfaceAt(s, at.x) - at.y < 0.7f) return false;
    return true;
  };
  int bands = 0;
  for (auto s : surfaces)
    for (float x = s.first.x + 0.05f; x < s.second.x; x += 0.1f)
      for (float depth : {0.8f, 1.2f, 1.6f, 2.2f, 3.0f}) {
        Vec2 at{x, surfaceAt(s, x) - depth};
        if (!underEveryBand(at)) continue;
        const Art* top = nullptr;
        float fromTop = 0;
        for (const Art& art : arts) {
          Vec3 local = art.sprite->transform().inverseTransformPoint({at.x, at.y, 0});
          Vec2 half = art.sprite->size * 0.5f;
          if (std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) continue;
          if (top && art.sprite->sortingOrder() < top->sprite->sortingOrder()) continue;
          top = &art;
          fromTop = half.y - local.y;
        }
        if (top && fromTop < top->sprite->size.y * kBandShare && bands++ < 3)
          ADD_FAILURE() << top->sprite->gameObject().name << "'s road band shows at " << at.x << ", " << at.y;
      }
  EXPECT_EQ(bands, 0);
}

// Along the whole drive the view's lower edge, at the race's wider zoom and at the foot of a cliff
// too, shows earth: never the end of the ground with the sky behind it.
TEST_P(WholeLevelTest, TheViewsLowerEdgeAlwaysShowsEarth) {
  LevelPlay p(GetParam());
  Ref<Camera> cam = Camera::main();
  p.gasFinger(true);
  double nextLook = 0;
  int bare = 0;
  p.until([&] {
    if (p.t < nextLook) return p.finished() || p.lost();
    nextLook = p.t + 0.25;
    Vec3 c = cam->transform().position();
    float halfWidth = cam->orthographicSize * cam->aspect, bottom = c.y - cam->orthographicSize + 0.05f;
    for (float share : {-0.95f, -0.5f, 0.0f, 0.5f, 0.95f}) {
      Vec2 edge{c.x + share * halfWidth, bottom};
      if (!earthBehind(edge) && bare++ < 3) ADD_FAILURE() << "nothing behind " << edge.x << ", " << edge.y;
    }
    return p.finished() || p.lost();
  }, 120);
  p.gasFinger(false);
  EXPECT_EQ(bare, 0);
}

class StartWallTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StartWallTest, ReversingFromTheStartStopsAtTheWall) {
  LevelPlay p(GetParam());
  p.brakeFinger(true);
  p.until([] { return false; }, 12);
  EXPECT_GT(p.at().x, -14);
  EXPECT_GT(p.at().y, 0) << "still on the road";
  EXPECT_TRUE(p.still());
  // The view's left edge, at the race's wider zoom too, still has the road under it.
  Ref<Camera> cam = Camera::main();
  float left = cam->transform().position().x - kRaceZoom * cam->aspect;
  RaycastHit2D ground = Physics2D::raycast({left, 10}, {0, -1}, 30);
  EXPECT_TRUE(ground && ground.collider->gameObject().tag == "Myground") << "nothing under x " << left;
  p.brakeFinger(false);
  p.until([] { return false; }, 4);
  EXPECT_FALSE(p.lost());
}

INSTANTIATE_TEST_SUITE_P(Levels, StartWallTest, ::testing::ValuesIn(kAllLevels));

// The race stands still behind the pause panel and goes on from there.
TEST(PauseTest, TheVehicleStaysPutWhilePausedAndDrivesOnAfterResume) {
  LevelPlay p("Level2");
  p.gasFinger(true);
  p.until([] { return false; }, 3);
  p.gasFinger(false);
  p.world.tap(GameObject::find("Pausing"));
  Vec3 paused = p.at();
  p.until([] { return false; }, 3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(p.at().x, paused.x);
  EXPECT_FLOAT_EQ(p.at().y, paused.y);
  p.input().feedKey("space", true);
  p.frame();
  p.input().feedKey("space", false);
  p.frame();
  EXPECT_FLOAT_EQ(p.at().y, paused.y) << "no jump behind the panel";
  p.world.tap(GameObject::find("Resume"));
  p.until([] { return false; }, 0.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_GT(p.at().x, paused.x + 0.2f) << "it rolls on from there";
  EXPECT_LT(p.at().x, paused.x + 5);
}

// The lose menu holds the game still: the level's controls and the pause button under it take no
// press, so that no resume can set the game running behind it.
class LoseMenuTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LoseMenuTest, CoversEveryControlOfTheLevel) {
  LevelPlay p(GetParam());
  Ref<GameObject> menu = GameObject::findObjectOfType<GameManager>()->loseMenu;
  menu->setActive(true);
  p.frame();
  for (const char* control : {"Pausing", "Rightutton", "leftButton", "Jump"}) {
    Ref<GameObject> obj = GameObject::find(control);
    if (!obj) continue;  // the mud run has no jump button
    UIHit hit = raycastUI(obj->transform().position());
    ASSERT_TRUE(hit) << control;
    bool onMenu = false;
    for (const GameObject* o = hit.object.get(); o; o = o->parentPtr()) onMenu = onMenu || o == menu.get();
    EXPECT_TRUE(onMenu) << control << " takes the press: it lands on " << hit.object->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LoseMenuTest, ::testing::ValuesIn(kAllLevels));

}  // namespace
}  // namespace driving_test
