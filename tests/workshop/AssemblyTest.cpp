/*
 * Plays the assembly screen with simulated presses and checks how loose parts become a finished
 * vehicle. The fixture builds a small scene; its outlineList and parts run in step, so index i is
 * one pair. A test calls build first, lets the rack arrive, then drags parts and steps time to
 * follow them from pick-up through match and join to the next group or the drive to the workshop.
 * Later tests choose an outline set, press the scene buttons and shuffle children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Prefabs.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManager.h"
#include "workshop/ItemsDrag.h"

using namespace pf;

namespace {

// Half-transparent black marks an outline still waiting; it turns white when its part has joined,
// so the tests read the colour as the state.
constexpr Color kShade{0, 0, 0, 0.5f};

// A vehicle of `outlines` parts: outline n stands at (3n, 2), loose part n waits at (3n, -3) in
// group n / 3 on the rack. `vehicles` entries in every per-vehicle list, the fixture's at index 0.
struct Assembly : ::testing::Test {
  void SetUp() override { Log::clear(); }
  // A test may end with game time stopped; the next one needs it running.
  void TearDown() override { Time::setTimeScale(1); }

  // Vehicle 0 gets all the outlines; the others are empty shells that keep the per-vehicle lists
  // long enough to be indexed. The outlines go into ShaddedParts1, the set that stored truck
  // number 0 selects.
  void build(size_t outlines, int vehicles = 1) {
    world.build([&] {
      scenes::mainCamera();
      scenes::soundManager();
      m = GameObject::create("AssemblyManager")->addComponent<AssemblyManager>();
      m->RackParent = GameObject::create("Rack");
      m->GearParent = GameObject::create("Gears");
      auto gear = GameObject::create("Gear", m->GearParent)->addComponent<Rotate>();
      // Gear, spring and wheels start disabled, so that an enabled one later on is the manager's
      // doing.
      gear->setEnabled(false);
      m->Spring = GameObject::create("Spring");
      auto squash = m->Spring->addComponent<ScaleHelper2>();
      squash->FinalScale = {1, 0.2f, 1};
      squash->setEnabled(false);
      m->BlackLayer = scenes::sprite("Black", {}, "panel", {}, {20, 10});
      for (int v = 0; v < vehicles; ++v) addVehicle(v, v == 0 ? outlines : 0);
      m->ShaddedParts1 = outlineList;
    });
  }

  // Child order matters here, since the tests reach objects by index: the wheels hang under the
  // first child of the hidden Full object, and each outline's glow is its child 0. Three groups of
  // three hold at most nine parts.
  void addVehicle(int v, size_t outlines) {
    std::string n = std::to_string(v);
    auto look = GameObject::create("Look" + n);
    auto assembled = GameObject::create("Assembled" + n, look);
    auto full = GameObject::create("Full" + n);
    auto wheels = GameObject::create("Wheels", full);
    for (int w = 0; w < 2; ++w) GameObject::create("Wheel", wheels)->addComponent<Rotate>()->setEnabled(false);
    full->setActive(false);
    GameObject::create("Spring" + n, m->Spring);
    auto original = GameObject::create("Original" + n, m->RackParent);
    for (int g = 0; g < 3; ++g) GameObject::create("Group" + std::to_string(g), original);
    for (size_t i = 0; i < outlines; ++i) {
      outlineList.push_back(outline(std::to_string(i), assembled, {3.0f * float(i), 2}));
      // Outline and part share the bare index as their name, which is what pairs them. With i = 7
      // the part goes into group 2 (7 / 3) and starts at x = 21; once the rack stands at -33 it
      // waits at -12.
      parts.push_back(part(std::to_string(i), original->child(i / 3), {3.0f * float(i), -3}));
    }
    m->TruckLooks.push_back(look);
    m->AssembledTruck.push_back(assembled);
    m->FullTrucks.push_back(full);
    m->OriginalTrucks.push_back(original);
  }

  static Ref<GameObject> outline(std::string name, Ref<GameObject> parent, Vec3 at) {
    auto o = scenes::sprite(std::move(name), parent, "panel", at, {1, 1});
    o->getComponent<SpriteRenderer>()->setColor(kShade);
    o->addComponent<PolygonCollider2D>()->setTrigger(true);
    o->addComponent<Animation>();
    GameObject::create("Effect", o)->setActive(false);
    return o;
  }

  // The tag makes it a part: without it the object can be dragged but never matches. It rests at
  // scale 0.7, and its box stays disabled until the rack has brought its group, which keeps later
  // groups from being dragged early.
  static Ref<ItemsDrag> part(std::string name, Ref<GameObject> parent, Vec3 at, const char* tag = "TruckPart") {
    auto p = scenes::sprite(std::move(name), parent, "panel", at, {1, 1});
    p->tag = tag;
    p->transform().setLocalScale({0.7f, 0.7f, 0.7f});
    p->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
    auto box = p->addComponent<BoxCollider2D>();
    box->setTrigger(true);
    box->setEnabled(false);
    return p->addComponent<ItemsDrag>();
  }

  // Past the opening rack move: the first group can be dragged.
  void open() { world.seconds(2.1); }

  // Drags part `i` onto outline `i` (`by` off its centre) and lets go there; the match comes with
  // the next physics step.
  void place(size_t i, Vec2 by = {}) {
    Vec3 from = parts[i]->transform().position();
    world.press(from.xy());
    world.moveTo(outlineList[i]->transform().position().xy() + by);
    world.release();
    world.frames(2);
  }

  // Parts come 0.6 s apart; a later group comes in 2.51 s after its third part joined,
  // with the 2 s rack move.
  void placeAll(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // The opening move takes 2 s. For later groups the 0.6 s already waited and these 4.1 s make
      // 4.7 s, enough for the 2.51 s pause and the 2 s move (4.51 s).
      if (i % 3 == 0) world.seconds(i == 0 ? 2.1 : 4.1);
      place(i);
      world.seconds(0.6);
    }
  }

  float rackX() const { return m->RackParent->transform().localPosition().x; }
  bool draggable(size_t i) const { return parts[i]->gameObject().getComponent<BoxCollider2D>()->enabled(); }

  // Declared first, so it is destroyed last: the references below are let go while the world still
  // exists.
  TestWorld world;
  Ref<AssemblyManager> m;
  AssemblyManager::Objects outlineList;
  std::vector<Ref<ItemsDrag>> parts;
};

// Four outlines put part 3 into the second group, which must stay locked when the first arrives.
// The rack covers 12 units in 2 s, so one second in it stands at -6 with the gears on.
TEST_F(Assembly, TheRackBringsTheFirstGroupWithTheGearsTurningOnlyWhileItMoves) {
  build(4);
  auto gear = m->GearParent->child(0)->getComponent<Rotate>();
  world.seconds(1);
  EXPECT_NEAR(rackX(), -6, 0.1);  // linear
  EXPECT_TRUE(gear->enabled());
  EXPECT_FALSE(draggable(0));
  world.seconds(1.1);
  EXPECT_FLOAT_EQ(rackX(), -12);
  EXPECT_FALSE(gear->enabled());
  EXPECT_TRUE(draggable(0) && draggable(2));
  EXPECT_FALSE(draggable(3));
}

TEST_F(Assembly, PickingUpHighlightsOnlyItsOutlineAndEnlargesThePart) {
  build(3);
  open();
  world.press(parts[1]->transform().position().xy());
  EXPECT_TRUE(SoundManager::Instance->DropSound->isPlaying());
  world.seconds(0.6);
  EXPECT_FALSE(outlineList[0]->activeSelf());
  EXPECT_TRUE(outlineList[1]->activeSelf());
  EXPECT_FALSE(outlineList[2]->activeSelf());
  EXPECT_NEAR(parts[1]->transform().localScale().x, 1.0f, 1e-4);
}

// Holds of 0.2 s and gaps of 0.1 s catch the part between its two sizes. If the size at the moment
// of the grab were taken as its rest size, the part would end up bigger; it must come back to 0.7.
TEST_F(Assembly, APartGrabbedAgainWhileItShrinksReturnsToItsSize) {
  build(3);
  open();
  const float rest = parts[1]->transform().localScale().x;
  for (int grab = 0; grab < 3; ++grab) {
    world.press(parts[1]->transform().position().xy());
    world.seconds(0.2);
    world.release();
    world.seconds(0.1);
  }
  world.seconds(1);
  EXPECT_NEAR(parts[1]->transform().localScale().x, rest, 1e-4);
}

TEST_F(Assembly, APartReleasedOverAnOutlineOfAnotherNameFliesBackAndTheHighlightGoes) {
  build(3);
  Ref<GameObject> stranger;
  // Kept out of outlineList, so the manager does not know it. Its name is a number too, just not
  // the part's.
  world.build([&] { stranger = outline("7", {}, {-6, 2}); });
  open();
  Vec3 home = parts[0]->transform().position();
  world.press(home.xy());
  world.moveTo({-6, 2});
  world.release();
  // The highlight outlasts the release by 0.3 s: still there at 0.25 s, gone at 0.5 s.
  world.seconds(0.25);
  EXPECT_TRUE(outlineList[0]->activeSelf());
  // 7 units per second: 0.5 s after letting go it has come 3.5 of its 7.8 units back.
  world.seconds(0.25);
  float left = distance(parts[0]->transform().position(), home);
  EXPECT_NEAR(left, distance(Vec3{-6, 2, 0}, home) - 3.5f, 0.15f);
  EXPECT_FALSE(outlineList[0]->activeSelf());
  world.seconds(1.2);
  EXPECT_EQ(parts[0]->transform().position(), home);
  EXPECT_FALSE(parts[0]->isDone);
  EXPECT_NEAR(parts[0]->transform().localScale().x, 0.7f, 1e-4);  // back to its size before the pick-up
  EXPECT_EQ(m->PartCounter, 0);
  EXPECT_EQ(stranger->tag, "Untagged");
}

TEST_F(Assembly, APartPickedUpJustAfterAnotherWasLetGoKeepsItsOutlineAndMatches) {
  build(2);
  open();
  world.press(parts[0]->transform().position().xy());
  world.moveTo({-6, 2});
  world.release();
  // The first part's highlight is due to go 0.3 s after its release, when the second part is
  // already held; that late step must not hide the second's outline or stop its match.
  world.seconds(0.1);
  world.press(parts[1]->transform().position().xy());
  world.moveTo(outlineList[1]->transform().position().xy());
  world.seconds(0.5);  // past the first part's 0.3 s
  EXPECT_TRUE(outlineList[1]->activeSelf());
  world.release();
  world.frames(2);
  EXPECT_EQ(outlineList[1]->tag, "AssembledPart");
}

TEST_F(Assembly, TheFlyBackAndTheHighlightWaitForGameTime) {
  build(1);
  open();
  world.press(parts[0]->transform().position().xy());
  world.moveTo({-6, 2});
  world.release();
  // With game time stopped, neither the flight nor the 0.3 s of the highlight may advance, though
  // a second of frames goes by. Once time runs again, 0.35 s are enough for the highlight to go.
  Time::setTimeScale(0);
  Vec3 released = parts[0]->transform().position();
  world.seconds(1);
  EXPECT_EQ(parts[0]->transform().position(), released);
  EXPECT_TRUE(outlineList[0]->activeSelf());
  Time::setTimeScale(1);
  world.seconds(0.35);
  EXPECT_FALSE(outlineList[0]->activeSelf());
  EXPECT_NE(parts[0]->transform().position(), released);
}

TEST_F(Assembly, APartHeldOverItsOutlineMatchesOnlyOnceLetGo) {
  build(1);
  open();
  world.press(parts[0]->transform().position().xy());
  world.moveTo(outlineList[0]->transform().position().xy());
  world.frames(10);
  EXPECT_NE(outlineList[0]->tag, "AssembledPart");
  EXPECT_FALSE(parts[0]->isStop);
  world.release();
  world.frames(2);
  EXPECT_EQ(outlineList[0]->tag, "AssembledPart");
}

TEST_F(Assembly, APartCaughtMidWiggleIsCarriedUprightAndStaysStill) {
  build(1);
  world.build([&] {
    // A repeating 1 s wiggle that leans to 8 degrees at its middle. At 2.25 s it is a quarter into
    // the third round and about 4 degrees over, past the 3 that the ASSERT asks for; with a part
    // already upright the later checks would prove nothing.
    parts[0]->gameObject().addComponent<Animator>()->clip = {
        "Wiggle", {{"", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {0.5f, {0, 0, 8}}, {1, {0, 0, 0}}}}}, true};
  });
  world.seconds(2.25);  // the rack is in and the part leans over
  ASSERT_GT(parts[0]->transform().localEulerAngles().z, 3);
  world.press(parts[0]->transform().position().xy());
  world.moveTo({-6, 2});
  EXPECT_NEAR(parts[0]->transform().localEulerAngles().z, 0, 1e-3);
  world.release();
  world.seconds(2);
  EXPECT_NEAR(parts[0]->transform().localEulerAngles().z, 0, 1e-3);
}

TEST_F(Assembly, APartWhoseNameIsNoNumberSoundsButNeitherHighlightsNorEnlarges) {
  build(2);
  Ref<ItemsDrag> odd;
  world.build([&] {
    odd = part("wheel", {}, {5, -3});
    odd->gameObject().getComponent<BoxCollider2D>()->setEnabled(true);
  });
  open();
  world.press({5, -3});
  EXPECT_TRUE(SoundManager::Instance->DropSound->isPlaying());
  world.seconds(0.6);
  EXPECT_NEAR(odd->transform().localScale().x, 0.7f, 1e-4);
  // Both outlines still visible means that no highlighting took place; picking up a numbered part
  // hides the others.
  EXPECT_TRUE(outlineList[0]->activeSelf() && outlineList[1]->activeSelf());
  EXPECT_EQ(Log::errorCount(), 1u);
  world.release();
}

TEST_F(Assembly, AnObjectWithoutThePartTagFollowsFliesBackAndNeverMatches) {
  build(1);
  Ref<ItemsDrag> plain;
  world.build([&] {
    // Named 0 like the outline, so that only the missing tag can keep it from matching.
    plain = part("0", {}, {-6, -3}, "Untagged");
    plain->gameObject().getComponent<BoxCollider2D>()->setEnabled(true);
  });
  open();
  world.press({-6, -3});
  world.moveTo(outlineList[0]->transform().position().xy());
  EXPECT_NEAR(distance(plain->transform().position(), outlineList[0]->transform().position()), 0, 1e-3);
  EXPECT_FALSE(SoundManager::Instance->DropSound->isPlaying());
  world.release();
  world.seconds(2);
  EXPECT_EQ(plain->transform().position(), (Vec3{-6, -3, 0}));
  EXPECT_EQ(m->PartCounter, 0);
  EXPECT_NE(outlineList[0]->tag, "AssembledPart");
}

TEST_F(Assembly, APartMatchesWhileFlyingBackOverItsOutline) {
  build(1);
  open();
  // Let go just beyond the outline at (0, 2), clear of it: the way back to (-12, -3) passes over it
  // before the highlight goes.
  Vec3 home = parts[0]->transform().position();
  world.press(home.xy());
  // The way home falls 0.4167 per unit of x, so it crosses x = 0 at y = 2.667 - 0.667 = 2, the
  // outline's centre. That is 1.73 units away, 0.25 s at 7 units per second, just ahead of the
  // highlight's 0.3 s.
  world.moveTo({1.6f, 2.667f});
  world.release();
  EXPECT_NE(outlineList[0]->tag, "AssembledPart");
  world.seconds(0.3);
  EXPECT_EQ(outlineList[0]->tag, "AssembledPart");
  world.seconds(0.6);
  EXPECT_EQ(m->PartCounter, 1);
}

TEST_F(Assembly, AMatchedPartFliesOntoItsOutlineWhichBecomesThePart) {
  build(2);
  open();
  place(0, {0.4f, 0});
  EXPECT_EQ(outlineList[0]->tag, "AssembledPart");
  EXPECT_TRUE(parts[0]->isStop);
  EXPECT_TRUE(SoundManager::Instance->ToolDoneSound->isPlaying());
  world.seconds(0.3);
  // On its way in, whatever its way back would have been.
  EXPECT_LT(distance(parts[0]->transform().position(), outlineList[0]->transform().position()), 0.2f);
  EXPECT_EQ(outlineList[0]->getComponent<SpriteRenderer>()->color(), kShade);
  // The join comes 0.5 s after the match: not yet at 0.3 s, done at 0.55 s. The part object is
  // then gone and its reference tests false.
  world.seconds(0.25);
  EXPECT_FALSE(parts[0]);
  EXPECT_EQ(outlineList[0]->getComponent<SpriteRenderer>()->color(), Color::white());
  EXPECT_TRUE(outlineList[0]->child(0)->activeSelf());
  EXPECT_EQ(m->PartCounter, 1);
  world.seconds(2.05);
  EXPECT_FALSE(outlineList[0]->child(0)->activeSelf());
  // A placed outline stays when the next part is picked up.
  world.press(parts[1]->transform().position().xy());
  EXPECT_TRUE(outlineList[0]->activeSelf());
  world.release();
}

TEST_F(Assembly, TheOutlineTurnsIntoThePartAfterRealTimeEvenWhileTheGameStands) {
  build(2);
  open();
  place(0);
  ASSERT_EQ(outlineList[0]->tag, "AssembledPart");
  // The join counts real time, unlike the flight home: 0.45 s is too early and 0.55 s is past the
  // half second, with game time at zero throughout.
  Time::setTimeScale(0);
  world.seconds(0.45);
  EXPECT_EQ(outlineList[0]->getComponent<SpriteRenderer>()->color(), kShade);
  world.seconds(0.1);
  EXPECT_EQ(outlineList[0]->getComponent<SpriteRenderer>()->color(), Color::white());
  EXPECT_EQ(m->PartCounter, 1);
  world.frames(1);
  EXPECT_FALSE(parts[0]);
}

TEST_F(Assembly, ThreeOutlinesFinishAtTheThirdPartAsTheRackMovesOn) {
  SceneManager::registerScene("Cem2", [] { GameObject::create("Workshop"); });
  build(3);
  open();
  placeAll(3);
  // Once the last join's glow is over.
  world.seconds(1.85);
  // placeAll ends 0.6 s after the last match, so this check falls at about 2.45 s and the next at
  // 2.6 s, on either side of the 2.51 s at which the glow ends and the rack moves.
  EXPECT_FLOAT_EQ(rackX(), -12);
  EXPECT_TRUE(outlineList[2]->child(0)->activeSelf());
  world.seconds(0.15);
  EXPECT_FALSE(outlineList[2]->child(0)->activeSelf());
  EXPECT_LT(rackX(), -12);  // the second move has begun
  EXPECT_FALSE(m->TruckLook->activeSelf());
  EXPECT_FALSE(m->AssembledTruck[0]->activeSelf());
  EXPECT_TRUE(m->FullTrucks[0]->activeSelf());
  EXPECT_TRUE(SoundManager::Instance->ShowerSound->isPlaying());
  EXPECT_TRUE(SoundManager::Instance->CleaningSound->isPlaying());
}

TEST_F(Assembly, TheFinishedVehicleSettlesOnItsSpringDrivesOffAndLeadsToTheWorkshop) {
  SceneManager::registerScene("Cem2", [] { GameObject::create("Workshop"); });
  build(1);
  open();
  place(0);
  world.seconds(2.52);  // finished within the last 0.04 s
  auto truck = m->FullTrucks[0];
  ASSERT_TRUE(truck->activeSelf());
  auto squash = m->Spring->getComponent<ScaleHelper2>();
  // The squash starts about 1 s after the finish: still off here, on 0.15 s later.
  world.seconds(0.9);
  EXPECT_FALSE(squash->enabled());
  world.seconds(0.15);
  EXPECT_TRUE(squash->enabled());
  world.seconds(2);
  EXPECT_NEAR(m->Spring->transform().position().y, -1, 1e-3);
  EXPECT_NEAR(truck->transform().position().y, -0.5f, 1e-3);
  EXPECT_TRUE(truck->child(0)->child(1)->getComponent<Rotate>()->enabled());
  world.seconds(1.5);
  EXPECT_NEAR(truck->transform().position().x, 5.2f, 0.2);
  world.seconds(1.6);
  EXPECT_EQ(SceneManager::activeSceneName(), "Cem2");
}

TEST_F(Assembly, PartsJoinedInQuickSuccessionFinishTheVehicleOnce) {
  SceneManager::registerScene("Cem2", [] { GameObject::create("Workshop"); });
  build(3);
  open();
  // All three have joined before the first one's 2 s are over.
  for (size_t i = 0; i < 3; ++i) {
    place(i);
    world.seconds(0.6);
  }
  // The spring has settled once, by 1 unit, and the vehicle is on its way.
  world.seconds(5.1);
  EXPECT_NEAR(m->Spring->transform().position().y, -1, 1e-3);
  // One further step of 12 from -12. A finish started by each join could carry the rack or the
  // spring further.
  EXPECT_FLOAT_EQ(rackX(), -24);
}

// rackAtEnd is where the rack stands after six parts: -24 with the second group in, or -33 after a
// shorter step of 9 to the third. thirdGroup is looked at only when there is a seventh part.
struct GroupCase {
  size_t outlines;
  float rackAtEnd;
  bool thirdGroup;
};

class AssemblyGroups : public Assembly, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AssemblyGroups, TheThirdGroupComesOnlyForMoreThanSixOutlines) {
  const GroupCase& c = GetParam();
  build(c.outlines);
  open();
  placeAll(6);
  world.seconds(4.1);
  EXPECT_FLOAT_EQ(rackX(), c.rackAtEnd);
  // With six outlines there is no parts[6] to ask.
  if (c.outlines > 6) {
    EXPECT_EQ(draggable(6), c.thirdGroup);
  }
  EXPECT_EQ(m->FullTrucks[0]->activeSelf(), c.outlines == 6);
}

INSTANTIATE_TEST_SUITE_P(Outlines, AssemblyGroups,
                         ::testing::Values(GroupCase{6, -24, false}, GroupCase{7, -33, true}, GroupCase{9, -33, true}),
                         [](const auto& info) { return std::to_string(info.param.outlines); });

// Truck number n takes set n + 1: 0 gives 1 and 17 gives 18. For 18 and 19 the scene's own list
// stays.
struct SetCase {
  int truckNumber;
  int expectedSet;  // 1 to 18, or 0 for the scene's own
};

class AssemblySets : public Assembly, public ::testing::WithParamInterface<SetCase> {};

TEST_P(AssemblySets, TheStoredVehicleChoosesItsOutlineSet) {
  PlayerPrefs::setInt("TruckNumber", GetParam().truckNumber);
  Ref<GameObject> own, first, last;
  world.build([&] {
    own = GameObject::create("Own");
    first = GameObject::create("First");
    last = GameObject::create("Last");
  });
  // Enough vehicles that every index has its frame, springs and parts.
  build(0, 20);
  m->ShaddedParts = {own};
  m->ShaddedParts1 = {first};
  m->ShaddedParts18 = {last};
  // Called by hand after the marker objects are in, so that the choice is made among them.
  m->awake();
  Ref<GameObject> expected = GetParam().expectedSet == 1 ? first : GetParam().expectedSet == 18 ? last : own;
  ASSERT_EQ(m->ShaddedParts.size(), 1u);
  EXPECT_EQ(m->ShaddedParts[0], expected);
  EXPECT_TRUE(m->TruckLooks[size_t(GetParam().truckNumber)]->activeSelf());
  EXPECT_FALSE(m->TruckLooks[GetParam().truckNumber == 0 ? 1 : 0]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(TruckNumbers, AssemblySets,
                         ::testing::Values(SetCase{0, 1}, SetCase{17, 18}, SetCase{18, 0}, SetCase{19, 0}),
                         [](const auto& info) { return std::to_string(info.param.truckNumber); });

// levelNumber is stored before the press and matters to LoadNextLevel, where 3 leads to Level3;
// home is 1 only for Home.
struct SceneCase {
  void (AssemblyManager::*op)();
  int levelNumber;
  const char* scene;
  int home;
};

class AssemblyButtons : public Assembly, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(AssemblyButtons, ButtonsLoadTheirScene) {
  const SceneCase& c = GetParam();
  SceneManager::registerScene(c.scene, [] { GameObject::create("Next"); });
  PlayerPrefs::setInt("LevelNumber", c.levelNumber);
  build(1);
  ((*m).*c.op)();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
  EXPECT_EQ(PlayerPrefs::getInt("home"), c.home);
}

INSTANTIATE_TEST_SUITE_P(Ops, AssemblyButtons,
                         ::testing::Values(SceneCase{&AssemblyManager::Home, 0, "Selection", 1},
                                           SceneCase{&AssemblyManager::LoadNextLevel, 3, "Level3", 0},
                                           SceneCase{&AssemblyManager::ClickNext1, 0, "Cem2", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(Assembly, ShuffleReordersChildrenWithoutLosingAny) {
  build(0);
  Ref<GameObject> parent;
  std::vector<GameObject*> before;
  world.build([&] {
    parent = GameObject::create("Parts");
    // Raw pointers compare identity, so a lost or doubled child shows whatever the names are.
    for (int i = 0; i < 6; ++i) before.push_back(GameObject::create(std::to_string(i), parent).get());
  });
  bool reordered = false;
  // A shuffle may by chance give back the old order, so at least one of the five seeds has to
  // differ, not each. The children are not put back between rounds; every round compares with the
  // first order.
  for (uint64_t seed = 1; seed < 6; ++seed) {
    Random::seed(seed);
    m->Shuffle(parent);
    std::vector<GameObject*> after;
    for (size_t i = 0; i < parent->childCount(); ++i) after.push_back(parent->child(i).get());
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
    reordered = reordered || after != before;
  }
  EXPECT_TRUE(reordered);
}

}  // namespace
