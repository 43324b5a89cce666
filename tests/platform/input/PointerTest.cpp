/*
 * Checks which object gets a pointer press and how the gesture then runs. The tests place
 * overlapping colliders, move the pointer through TestWorld in world coordinates and count the
 * calls that reach each PointerLog. The object chosen at the press keeps the drags and the
 * release, wherever the pointer goes. The other tests put an interceptor before the scene, replace
 * the coordinate mapping, or let a handler throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Visual.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"

namespace pf {
namespace {

struct PointerLog : Script {
  int downs = 0, drags = 0, ups = 0;
  void pointerDown() override { ++downs; }
  void pointerDrag() override { ++drags; }
  void pointerUp() override { ++ups; }
};

// Stands in for a drawn sprite: it gives the object a sorting order without loading or drawing a
// picture.
struct FakeSprite : Component, Visual {
  int order = 0;
  Color tint;
  Color color() const override { return tint; }
  void setColor(Color c) override { tint = c; }
  int sortingOrder() const override { return order; }
};

class PointerTest : public ::testing::Test {
 protected:
  TestWorld world;
  InputSystem& input() { return *world.engine().system<InputSystem>(); }

  // Makes an object that can be hit: the 2 x 2 collider catches the pointer, the sprite supplies
  // the order among overlapping objects and the returned log counts the calls.
  Ref<PointerLog> pressable(std::string name, Vec3 at, int sortingOrder = 0) {
    Ref<GameObject> o = GameObject::create(std::move(name));
    o->transform().setPosition(at);
    o->addComponent<BoxCollider2D>()->setSize({2, 2});
    o->addComponent<FakeSprite>()->order = sortingOrder;
    return o->addComponent<PointerLog>();
  }
};

struct Stack {
  const char* name;
  int orders[3];
  float z[3];
  // Index of the one object that must get the press.
  int expected;
};

class TopMost : public PointerTest, public ::testing::WithParamInterface<Stack> {};

TEST_P(TopMost, GetsThePressAndTheOthersNothing) {
  const Stack& s = GetParam();
  Ref<PointerLog> logs[3];
  world.build([&] {
    // The objects are 0.1 apart and 2 wide, so the tap at x = 0.1 lies inside all three and only
    // the ranking decides.
    for (int i = 0; i < 3; ++i) logs[i] = pressable("P" + std::to_string(i), {0.1f * i, 0, s.z[i]}, s.orders[i]);
  });
  world.tap(Vec2{0.1f, 0});
  for (int i = 0; i < 3; ++i) {
    // The bool compares as 1 or 0: one call for the expected object, none for the others.
    EXPECT_EQ(logs[i]->downs, i == s.expected) << i;
    EXPECT_EQ(logs[i]->ups, i == s.expected) << i;
  }
}

// The cases go down the ranking: a higher sorting order wins, even against a smaller z; with equal
// orders the smallest z wins (-1 before 0 and 0.5); with equal z too, the object created last
// wins.
INSTANTIATE_TEST_SUITE_P(Order, TopMost,
                         ::testing::Values(Stack{"SortingOrder", {0, 5, 2}, {0, 0, 0}, 1},
                                           Stack{"SortingBeatsDepth", {3, 0, 0}, {0, -5, -5}, 0},
                                           Stack{"NearestCamera", {1, 1, 1}, {0, -1, 0.5f}, 1},
                                           Stack{"LatestCreated", {1, 1, 1}, {0, 0, 0}, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PointerTest, DragFollowsThePressedObjectEveryFrameAndUpGoesBackToIt) {
  Ref<PointerLog> tool, other;
  world.build([&] {
    tool = pressable("Tool", {0, 0});
    // Its order of 9 would win a press at x = 10, where the drag ends, so its zero counts show
    // that no new target is picked on the way.
    other = pressable("Other", {10, 0}, 9);
  });
  world.press({0, 0});
  EXPECT_EQ(tool->downs, 1);
  EXPECT_EQ(tool->drags, 0);  // the press frame is not a drag
  EXPECT_EQ(input().pressedObject().get(), &tool->gameObject());
  for (float x : {3.0f, 6.0f, 10.0f}) world.moveTo({x, 0});
  world.frames(2);  // held still, off the object
  world.release();
  // Three moves of one frame each and two frames at rest make 5; neither the press frame nor the
  // release frame adds one.
  EXPECT_EQ(tool->drags, 5);
  EXPECT_EQ(tool->ups, 1);
  EXPECT_EQ(other->downs + other->drags + other->ups, 0);
  EXPECT_FALSE(input().pressedObject());
  world.frames(3);
  EXPECT_EQ(tool->drags, 5);
}

TEST_F(PointerTest, UiTakesThePressFirst) {
  Ref<PointerLog> tool;
  world.build([&] { tool = pressable("Tool", {0, 0}); });
  std::vector<Vec2> asked;
  bool uiWants = true;
  world.frames(1);  // after the UI has installed its own
  // Replaces the interceptor set before, which is why a frame has to run first. Returning true
  // takes the press away from the scene.
  input().setPressInterceptor([&](Vec2 screen) {
    asked.push_back(screen);
    return uiWants;
  });
  world.tap(Vec2{0.5f, 0});
  EXPECT_EQ(tool->downs + tool->ups, 0);
  // One entry for a whole tap: the interceptor is asked at the press and not again at the release.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (Vec2{0.5f, 0}));
  uiWants = false;
  world.tap(Vec2{0.5f, 0});
  EXPECT_EQ(tool->downs, 1);
  EXPECT_EQ(tool->ups, 1);
}

TEST_F(PointerTest, SkipsIgnoreRaycastAndReachesOnlyEnabledScriptsOfActiveObjects) {
  Ref<PointerLog> below, hidden, off;
  Ref<PointerLog> second;
  world.build([&] {
    below = pressable("Below", {0, 0}, 0);
    // A second log on the same object: with the first one disabled, it shows that scripts are
    // skipped one by one and not the whole object.
    second = below->gameObject().addComponent<PointerLog>();
    hidden = pressable("Hidden", {0, 0}, 5);
    // Hidden (order 5) and Inactive (order 9) both rank above Below, so the tap reaches Below only
    // if both are passed over.
    hidden->gameObject().layer = Layers::IgnoreRaycast;
    off = pressable("Inactive", {0, 0}, 9);
  });
  off->gameObject().setActive(false);
  below->setEnabled(false);
  world.tap(Vec2{0, 0});
  EXPECT_EQ(hidden->downs + off->downs + below->downs, 0);
  EXPECT_EQ(second->downs, 1);
  EXPECT_EQ(second->ups, 1);
}

TEST_F(PointerTest, CameraMappingConvertsBothWays) {
  Ref<PointerLog> tool;
  world.build([&] { tool = pressable("Tool", {3, 2}); });
  // First screen to world, then world to screen. The two must be inverses, with 100 pixels per
  // unit and y turned over: (3, 2) becomes ((3 + 5) * 100, (5 - 2) * 100) = (800, 300), and 800 /
  // 100 - 5 = 3 leads back.
  input().setCoordinateMapping([](Vec2 s) { return Vec2{s.x / 100 - 5, 5 - s.y / 100}; },
                               [](Vec2 w) { return Vec2{(w.x + 5) * 100, (5 - w.y) * 100}; });
  world.press({3, 2});
  EXPECT_EQ(tool->downs, 1);
  EXPECT_NEAR(Input::pointerPosition().x, 800, 1e-3);
  EXPECT_NEAR(Input::pointerPosition().y, 300, 1e-3);
  EXPECT_NEAR(Input::pointerWorldPosition().x, 3, 1e-4);
  EXPECT_NEAR(Input::pointerWorldPosition().y, 2, 1e-4);
}

TEST_F(PointerTest, FailingPointerScriptIsLoggedAndTheGestureGoesOn) {
  struct Broken : PointerLog {
    void pointerDown() override {
      ++downs;
      // Thrown after the count. The object must stay the pressed one all the same, or the drag and
      // the release below would not arrive.
      throw MissingReference("no tool");
    }
  };
  Ref<Broken> broken;
  world.build([&] {
    auto o = GameObject::create("Broken");
    o->addComponent<BoxCollider2D>();
    broken = o->addComponent<Broken>();
  });
  world.press({0, 0});
  world.moveTo({0.1f, 0});
  world.release();
  EXPECT_TRUE(Log::contains("no tool"));
  EXPECT_EQ(broken->drags, 1);
  EXPECT_EQ(broken->ups, 1);
}

}  // namespace
}  // namespace pf
