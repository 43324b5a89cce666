/*
 * Runs tweens in a simulated world and checks where objects, colours and numbers end up. A test
 * states a request, which is handed over when the request object dies, usually at the end of its
 * statement; it then advances the world by frames, sixty to the second, and reads back the
 * transform, the listener or the tween's state. Most expectations use the linear curve, so that
 * positions can be worked out by hand. FakeSprite and Listener stand in for a drawable and for a
 * script that receives numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Visual.h"
#include "platform/tween/Tween.h"

using namespace pf;

namespace {

// A drawable stand-in, so that fades can be watched without a renderer.
struct FakeSprite : Component, Visual {
  Color c;
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
  int sortingOrder() const override { return 0; }
};

// Receives number tweens.
struct Listener : Script {
  std::vector<float> values;
  std::vector<float> others;
  // When set, onValue throws before it records anything, so a test can see how a failing callback
  // is handled.
  bool fail = false;
  void onValue(float v) {
    if (fail) throw std::runtime_error("bar is gone");
    values.push_back(v);
  }
  void onOther(float v) { others.push_back(v); }
};

using Obj = Ref<GameObject>;
using Lis = Ref<Listener>;

// Degrees apart, the short way round.
float angleGap(float a, float b) {
  // For 350 and 10 the plain difference is 340, more than half a turn, so the gap is 360 - 340 =
  // 20. Comparing this way also keeps 359.999 and 0 close together.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

class TweenTest : public ::testing::Test {
 protected:
  // The log is shared between tests; clearing it lets each one count only its own errors.
  void SetUp() override { Log::clear(); }

  // The position is local: under a parent at x 5, a position of 1 puts the object at world x 6.
  Ref<GameObject> make(const char* name, Vec3 position = {}, Ref<GameObject> parent = {}) {
    Ref<GameObject> o = GameObject::create(name, parent);
    o->transform().setLocalPosition(position);
    return o;
  }
  float x(Ref<GameObject> o) { return o->transform().position().x; }

  TestWorld world;
};

// ---------------------------------------------------------------- arguments and landing

TEST_F(TweenTest, DefaultsAreOneSecondOfEaseOutExpoInWorldCoordinates) {
  auto parent = make("Parent", {5, 0, 0});
  auto box = make("Box", {1, 0, 0}, parent);  // world x 6
  // The target is a world position, so the box travels 10 units, from 6 to 16. Read as a local
  // position it would end at world x 21.
  Tween::moveTo(box, {16, 0, 0});
  world.frames(15);  // a quarter of a second: easeOutExpo is at 0.8232233 (see the ease table)
  EXPECT_NEAR(x(box), 6 + 10 * 0.8232233f, 1e-4);
  // That makes 59 frames in all, one short of the full second; the next frame both lands the box
  // and removes the tween.
  world.frames(44);
  EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::Running);
  world.frames(1);
  EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::None);
  EXPECT_NEAR(x(box), 16, 1e-5);
  EXPECT_NEAR(box->transform().localPosition().x, 11, 1e-5);
}

TEST_F(TweenTest, LocalMovesAreRelativeToTheParent) {
  auto parent = make("Parent", {5, 0, 0});
  // The scale separates the two readings of the target: local x 1 becomes 5 + 2 x 1 = 7 in the
  // world.
  parent->transform().setLocalScale({2, 2, 2});
  auto box = make("Box", {}, parent);
  Tween::moveTo(box, {1, 3, 0}).local().time(0.5f);
  world.seconds(0.5);
  EXPECT_EQ(box->transform().localPosition(), Vec3(1, 3, 0));
  EXPECT_NEAR(x(box), 7, 1e-5);
}

TEST_F(TweenTest, FinishedTweensLandExactlyOnTheirTarget) {
  // Awkward targets and overshooting curves: the last step sets the target itself.
  struct Case {
    const char* name;
    std::function<void(Obj, Lis)> request;
    std::function<void(Obj, Lis)> check;
  };
  const Case cases[] = {
      {"move", [](Obj o, Lis) { Tween::moveTo(o, {0.1f, -0.7f, 0.3f}).ease(Ease::OutElastic).time(0.7f); },
       // Under a parent, world values pass through its transform and may differ in the last bit.
       [](Obj o, Lis) { EXPECT_NEAR(distance(o->transform().position(), {0.1f, -0.7f, 0.3f}), 0, 1e-6); }},
      {"local move", [](Obj o, Lis) { Tween::moveTo(o, {0.3f, 0.1f, 0}).local().ease(Ease::InOutBack).time(0.7f); },
       [](Obj o, Lis) { EXPECT_EQ(o->transform().localPosition(), Vec3(0.3f, 0.1f, 0)); }},
      {"scale", [](Obj o, Lis) { Tween::scaleTo(o, {0.3f, 1.7f, 1}).ease(Ease::Spring).time(0.7f); },
       [](Obj o, Lis) { EXPECT_EQ(o->transform().localScale(), Vec3(0.3f, 1.7f, 1)); }},
      {"rotate", [](Obj o, Lis) { Tween::rotateTo(o, {0, 0, 33.3f}).ease(Ease::OutBounce).time(0.7f); },
       [](Obj o, Lis) { EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, 33.3f), 0, 1e-3); }},
      {"fade", [](Obj o, Lis) { Tween::fadeTo(o, 0.3f).ease(Ease::InElastic).time(0.7f); },
       [](Obj o, Lis) { EXPECT_EQ(o->getComponent<FakeSprite>()->c.a, 0.3f); }},
      {"number",
       [](Obj o, Lis l) { Tween::valueTo(o, 0.1f, 0.7f, l.get(), &Listener::onValue).ease(Ease::OutBack).time(0.7f); },
       [](Obj, Lis l) { ASSERT_FALSE(l->values.empty()); EXPECT_EQ(l->values.back(), 0.7f); }},
  };
  // Each case gets a fresh box under an offset parent, so that world and local values can't be
  // confused, and both components, so that any of the requests can run on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = make("Parent", {1, 2, 0});
    auto o = make("Box", {}, parent);
    o->addComponent<FakeSprite>();
    auto listener = o->addComponent<Listener>();
    c.request(o, listener);
    // 0.7 s is 42 frames, so the tween must finish on the last of them; a landing one frame late
    // would fail the exact checks.
    world.seconds(0.7);
    c.check(o, listener);
    // Destroying the parent takes the box with it; the frame that follows lets this take effect
    // before the next case.
    destroy(parent);
    world.frames(1);
  }
}

TEST_F(TweenTest, ZeroNegativeOrMissingTimeLandsAtTheNextStep) {
  // NaN compares false with everything, so a plain test for t <= 0 would let it through; it has to
  // land like the other two.
  for (float t : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(t);
    auto box = make("Box");
    // The loop is part of the test: a pass without length could repeat forever, so the tween must
    // land and end instead.
    Tween::moveTo(box, {3, 0, 0}).time(t).loop(LoopType::Loop);
    world.frames(1);
    EXPECT_EQ(box->transform().position(), Vec3(3, 0, 0));
    EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::None);
  }
}

TEST_F(TweenTest, RequestsNeedAnObjectAndAreHandedOverOnlyWhenTheStatementCompletes) {
  EXPECT_THROW(Tween::moveTo(Ref<GameObject>{}, {1, 0, 0}), MissingReference);
  auto box = make("Box");
  // Declared to return a float only so that the call fits as an argument; it throws before
  // returning one.
  auto fails = []() -> float { throw FormatError("not a number"); };
  // The exception leaves while the half-built request is alive. Its destruction during unwinding
  // must not hand the move over.
  EXPECT_THROW(Tween::moveTo(box, {1, 0, 0}).time(fails()), FormatError);
  EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::None);
  {
    // A named request lives until the closing brace, so the state is still None inside the block
    // and Running after it.
    TweenRequest r = Tween::moveTo(box, {1, 0, 0});
    r.time(0.5f);
    EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::None);
  }
  EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::Running);
}

// ---------------------------------------------------------------- the conflict rules

TEST_F(TweenTest, OfTwoMovesInOneFrameTheSecondWins) {
  auto page = make("Page");
  Tween::moveTo(page, {-20, 0, 0}).local().ease(Ease::OutBounce).time(0.5f);
  // This one keeps the default time of one second and takes nothing from the request it replaces:
  // halfway it is at 5, where an inherited 0.5 s would have put it at 10.
  Tween::moveTo(page, {10, 0, 0}).local().ease(Ease::Linear);
  world.seconds(0.5);
  EXPECT_NEAR(x(page), 5, 1e-4);  // the first contributed nothing
  world.seconds(0.5);
  EXPECT_EQ(x(page), 10);
}

TEST_F(TweenTest, AMoveDuringARunningMoveReplacesItFromTheCurrentPosition) {
  auto box = make("Box");
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  ASSERT_NEAR(x(box), 5, 1e-4);
  Tween::moveTo(box, {0, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  // The replacement starts at 5 and takes a full second of its own, so half a second later it has
  // covered half of the 5 units back to 0.
  EXPECT_NEAR(x(box), 2.5f, 1e-4);
  world.seconds(0.5);
  EXPECT_EQ(x(box), 0);
}

TEST_F(TweenTest, OnlyAnIdenticalRequestLeavesTheRunningTweenUntouched) {
  struct Case {
    const char* name;
    std::function<void(Ref<GameObject>)> second;
    float xAfterOneSecond;  // the first ran 0.5 s of its 1 s from 0 to 10
  };
  // An identical request lets the first tween finish at 10. Any difference starts a new one at x 5
  // with 5 units to go: InQuad is at 0.25 halfway, giving 6.25; two seconds of linear are a
  // quarter done, also 6.25; the local and looping ones are half done, giving 7.5.
  const Case cases[] = {
      {"identical", [](auto o) { Tween::moveTo(o, {10, 0, 0}).ease(Ease::Linear); }, 10},
      {"other curve", [](auto o) { Tween::moveTo(o, {10, 0, 0}).ease(Ease::InQuad); }, 5 + 5 * 0.25f},
      {"other time", [](auto o) { Tween::moveTo(o, {10, 0, 0}).ease(Ease::Linear).time(2); }, 6.25f},
      {"local", [](auto o) { Tween::moveTo(o, {10, 0, 0}).ease(Ease::Linear).local(); }, 7.5f},
      {"other loop", [](auto o) { Tween::moveTo(o, {10, 0, 0}).ease(Ease::Linear).loop(LoopType::PingPong); }, 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = make("Box");
    Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
    world.seconds(0.5);
    c.second(box);
    world.seconds(0.5);
    EXPECT_NEAR(x(box), c.xAfterOneSecond, 1e-4);
    destroy(box);
    world.frames(1);
  }
}

TEST_F(TweenTest, TweensOfDifferentKindsOnOneObjectBothRun) {
  auto box = make("Box");
  auto listener = box->addComponent<Listener>();
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  Tween::scaleTo(box, {3, 3, 3}).ease(Ease::Linear);
  // One object may drive several numbers; the same number asked for again restarts.
  Tween::valueTo(box, 0, 1, listener.get(), &Listener::onValue).ease(Ease::Linear);
  Tween::valueTo(box, 0, 8, listener.get(), &Listener::onOther).ease(Ease::Linear);
  world.seconds(0.5);
  // Asking for onOther again replaces only that number; the tween feeding onValue on the same
  // object goes on.
  Tween::valueTo(box, 4, 0, listener.get(), &Listener::onOther).ease(Ease::Linear).time(0.5f);
  world.seconds(0.5);
  EXPECT_EQ(box->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(box->transform().localScale(), Vec3(3, 3, 3));
  // One call per frame: onValue gets 60 from a single tween, onOther 30 from the first and 30 from
  // its replacement.
  ASSERT_EQ(listener->values.size(), 60u);
  ASSERT_EQ(listener->others.size(), 60u);
  EXPECT_EQ(listener->values.back(), 1);
  EXPECT_EQ(listener->others.back(), 0);
  EXPECT_GT(listener->others[29], 3.5f);  // the first number had reached 4 and was replaced
}

// ---------------------------------------------------------------- rotation

TEST_F(TweenTest, RotationsTurnTheShorterWayRoundEachAxis) {
  struct Case {
    float from, to, halfway, end;
  };
  // The halfway column shows the direction taken. From 350 to 10 the short way passes 0, while the
  // long way would pass 180. Whole turns are dropped: 430 is 70 past a full turn, so halfway is
  // 35, and -720 leaves nothing to turn.
  const Case cases[] = {
      {0, 360, 0, 0}, {0, 430, 35, 70}, {350, 10, 0, 10}, {10, 350, 0, 350},
      {0, -90, 315, 270}, {90, 0, 45, 0}, {0, -720, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    auto box = make("Box");
    box->transform().setEulerAngles({0, 0, c.from});
    Tween::rotateTo(box, {0, 0, c.to}).ease(Ease::Linear);
    world.seconds(0.5);
    EXPECT_NEAR(angleGap(box->transform().eulerAngles().z, c.halfway), 0, 1e-3);
    world.seconds(0.5);
    EXPECT_NEAR(angleGap(box->transform().eulerAngles().z, c.end), 0, 1e-3);
    destroy(box);
    world.frames(1);
  }
}

TEST_F(TweenTest, WorldRotationAccountsForTheParentAndLocalDoesNot) {
  auto parent = make("Parent");
  // The parent's turn tells the two apart: a must end at 90 in the world, while b ends at 90
  // within its parent, which is 30 + 90 = 120 in the world.
  parent->transform().setEulerAngles({0, 0, 30});
  auto a = make("A", {}, parent), b = make("B", {}, parent);
  Tween::rotateTo(a, {0, 0, 90}).time(0.5f);
  Tween::rotateTo(b, {0, 0, 90}).time(0.5f).local();
  world.seconds(0.5);
  EXPECT_NEAR(angleGap(a->transform().eulerAngles().z, 90), 0, 1e-3);
  EXPECT_NEAR(angleGap(b->transform().eulerAngles().z, 120), 0, 1e-3);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, LoopsKeepTheirPhaseOverManyPeriods) {
  // 0.71 s is not a whole number of frames, so every pass overshoots its end by part of a frame.
  constexpr double kTime = 0.71;
  struct Case {
    LoopType loop;
    double (*curveInput)(double phase);  // phase: game time in units of kTime
  };
  // A phase of 1.3 is 0.3 into the second pass: a loop is at 0.3 again, and a ping-pong on its way
  // back is at 2 - 1.3 = 0.7.
  const Case cases[] = {
      {LoopType::Loop, [](double p) { return p - std::floor(p); }},
      {LoopType::PingPong, [](double p) { double q = std::fmod(p, 2.0); return q <= 1 ? q : 2 - q; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.loop));
    auto box = make("Box");
    double started = Time::time();
    Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear).time(float(kTime)).loop(c.loop);
    // A pass lasts 42.6 frames, so the first ends 0.4 of a frame before the 43rd. Were that
    // remainder dropped at each turn, the error would add up over the passes to far more than the
    // 1e-3 allowed below.
    world.frames(3000);  // about 70 passes
    for (int i = 0; i < 60; ++i) {
      world.frames(1);
      double phase = (Time::time() - started) / kTime;
      double within = phase - std::floor(phase);
      if (within < 0.01 || within > 0.99) continue;  // too close to a turn to compare
      EXPECT_NEAR(x(box), 10 * c.curveInput(phase), 1e-3) << "frame " << i;
    }
    EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::Running);
    destroy(box);
    world.frames(1);
  }
}

// ---------------------------------------------------------------- standing still

TEST_F(TweenTest, PauseHoldsEveryTweenOfTheObjectAndResumeGoesOnFromThere) {
  auto box = make("Box");
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  Tween::scaleTo(box, {3, 1, 1}).ease(Ease::Linear);
  world.seconds(0.5);
  Tween::pause(box);
  EXPECT_EQ(Tween::state(box, TweenKind::Move), TweenState::Paused);
  world.seconds(1);
  EXPECT_NEAR(x(box), 5, 1e-4);
  EXPECT_NEAR(box->transform().localScale().x, 2, 1e-4);
  // A tween script shown again resumes, then asks for the same tween: the paused one goes on.
  Tween::resume(box);
  // Being identical, this request must not restart the move: half a second later the box is at 10,
  // where a fresh start from 5 would only have reached 7.5.
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  EXPECT_EQ(x(box), 10);
  EXPECT_EQ(box->transform().localScale().x, 3);
}

TEST_F(TweenTest, StopEndsEveryTweenOfTheObjectWhereItIs) {
  auto box = make("Box"), other = make("Other");
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  Tween::rotateTo(box, {0, 0, 90}).ease(Ease::Linear);
  Tween::moveTo(other, {10, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  // Stopping doesn't land anything: the move stays at 5 and the turn at 45, half of what was
  // asked. The other object's tween is not touched.
  Tween::stop(box);
  world.seconds(1);
  EXPECT_NEAR(x(box), 5, 1e-4);
  EXPECT_NEAR(box->transform().eulerAngles().z, 45, 1e-3);
  EXPECT_EQ(Tween::state(box, TweenKind::Rotate), TweenState::None);
  EXPECT_EQ(x(other), 10);
}

TEST_F(TweenTest, AnInactiveParentFreezesItsChildsTween) {
  auto parent = make("Parent");
  auto child = make("Child", {}, parent);
  Tween::moveTo(child, {10, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  // The time spent inactive doesn't count. Half a second was used before, so a quarter more gives
  // 7.5, where a tween that had kept its clock running would have jumped to 10.
  parent->setActive(false);
  world.seconds(1);
  EXPECT_NEAR(x(child), 5, 1e-4);
  parent->setActive(true);
  world.seconds(0.25);
  EXPECT_NEAR(x(child), 7.5f, 1e-4);
  world.seconds(0.25);
  EXPECT_EQ(x(child), 10);
}

TEST_F(TweenTest, ATweenAskedForWhileHiddenReadsItsStartWhenShown) {
  auto box = make("Box");
  box->setActive(false);
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  world.seconds(0.5);
  // The start is read once the box is shown: halfway from 6 to 10 is 8. A start taken at the
  // request would have been 0, giving 5.
  box->transform().setPosition({6, 0, 0});
  box->setActive(true);
  world.seconds(0.5);
  EXPECT_NEAR(x(box), 8, 1e-4);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensEvenShakes) {
  auto box = make("Box"), shaker = make("Shaker");
  Tween::moveTo(box, {10, 0, 0}).ease(Ease::Linear);
  Tween::shakePosition(shaker, {1, 1, 0});
  world.seconds(0.5);
  // With game time standing still, frames still run. A shake that picked a new offset on each
  // frame regardless of time would move here, hence the exact comparison below.
  world.engine().timeScale = 0;
  Vec3 shaken = shaker->transform().position();
  world.seconds(1);
  EXPECT_NEAR(x(box), 5, 1e-4);
  EXPECT_EQ(shaker->transform().position(), shaken);
  world.engine().timeScale = 1;
  world.seconds(0.5);
  EXPECT_EQ(x(box), 10);
}

// ---------------------------------------------------------------- destroyed objects and callbacks

TEST_F(TweenTest, ADestroyedObjectsTweensEndAndItsHandleStartsClean) {
  auto parent = make("Parent");
  auto child = make("Child", {}, parent);
  // The listener sits on an object of its own, so it survives the destroy and its call count can
  // show whether the child's tween went on.
  auto listener = make("Listener")->addComponent<Listener>();
  Tween::valueTo(child, 0, 1, listener.get(), &Listener::onValue).loop(LoopType::Loop);
  // Both tweens loop, so neither could have ended by itself; only the destroy can bring the live
  // count to zero.
  Tween::moveTo(parent, {10, 0, 0}).loop(LoopType::Loop);
  world.frames(10);
  destroy(parent);
  world.frames(1);  // the destroy happens at the end of this frame, after the tween step
  EXPECT_EQ(world.engine().system<TweenSystem>()->liveCount(), 0u);
  size_t calls = listener->values.size();
  world.frames(10);
  EXPECT_EQ(listener->values.size(), calls);
  // New objects may reuse the freed handles; they must not inherit anything.
  auto fresh = make("Fresh"), fresh2 = make("Fresh2");
  world.frames(10);
  EXPECT_EQ(x(fresh) + x(fresh2), 0);
  EXPECT_EQ(Tween::state(fresh, TweenKind::Move), TweenState::None);
}

TEST_F(TweenTest, NumberTweensReportEachValueAndAFailingCallbackEndsOnlyItsTween) {
  auto box = make("Box");
  auto listener = box->addComponent<Listener>();
  Tween::valueTo(box, 2, 4, listener.get(), &Listener::onValue).ease(Ease::Linear).time(0.5f);
  world.seconds(0.5);
  ASSERT_EQ(listener->values.size(), 30u);
  // Index 14 is the 15th frame, a quarter of a second into the half: 2 + 2 x 0.5 = 3.
  EXPECT_NEAR(listener->values[14], 3, 1e-4);
  EXPECT_EQ(listener->values.back(), 4);

  listener->values.clear();
  listener->fail = true;
  Tween::valueTo(box, 0, 1, listener.get(), &Listener::onValue);
  Tween::moveTo(box, {1, 0, 0});
  world.seconds(1);
  // One error after 60 frames shows that the tween was dropped at its first throw and not called
  // again, while the move on the same object runs to its end.
  EXPECT_EQ(Log::errorCount(), 1u);
  EXPECT_TRUE(Log::contains("Listener"));
  EXPECT_TRUE(Log::contains("bar is gone"));
  EXPECT_EQ(Tween::state(box, TweenKind::Value), TweenState::None);
  EXPECT_EQ(x(box), 1);
}

TEST_F(TweenTest, ANumberWhoseListenerIsDestroyedStopsCallingIt) {
  auto box = make("Box");
  auto other = make("Other");
  auto listener = other->addComponent<Listener>();
  Tween::valueTo(box, 0, 1, listener.get(), &Listener::onValue);
  world.frames(5);
  destroy(other);
  world.frames(5);
  EXPECT_EQ(Tween::state(box, TweenKind::Value), TweenState::None);
  // A listener that has gone ends the tween quietly; unlike a callback that throws, it is not
  // logged.
  EXPECT_EQ(Log::errorCount(), 0u);
}

// ---------------------------------------------------------------- opacity

TEST_F(TweenTest, FadesMoveEachVisualsAlphaFromItsOwnStartChildrenIncluded) {
  auto layer = make("BlackLayer");
  auto hidden = make("Hidden", {}, layer);
  // Being inactive doesn't exempt a child: its visual must fade along with the layer's.
  hidden->setActive(false);
  auto top = layer->addComponent<FakeSprite>(), below = hidden->addComponent<FakeSprite>();
  top->c = {0.2f, 0.4f, 0.6f, 1};
  below->c = {1, 0, 0, 0.5f};
  Tween::fadeTo(layer, 0).ease(Ease::Linear);
  world.seconds(0.5);
  // Each alpha covers its own distance in the same time: 1 is at 0.5 halfway and 0.5 is at 0.25,
  // and both reach 0 together. The other colour channels stay as they were.
  EXPECT_NEAR(top->c.a, 0.5f, 1e-4);
  EXPECT_NEAR(below->c.a, 0.25f, 1e-4);
  EXPECT_EQ(top->c.r, 0.2f);
  EXPECT_EQ(below->c.r, 1);
  world.seconds(0.5);
  EXPECT_EQ(top->c.a, 0);
  EXPECT_EQ(below->c.a, 0);
}

// ---------------------------------------------------------------- punch and shake

// Punches and shakes of each channel, read back as an offset from where the object started.
struct Channel {
  const char* name;
  TweenRequest (*punch)(Ref<GameObject>, Vec3);
  TweenRequest (*shake)(Ref<GameObject>, Vec3);
  // Only the shake's kind is needed, because only the shake test asks for the state afterwards.
  TweenKind shakeKind;
  Vec3 (*read)(const Transform&);
  // True where the readings are angles that wrap at 360, so that offset takes differences round
  // the circle.
  bool angles;
};
const Channel kChannels[] = {
    {"position", &Tween::punchPosition, &Tween::shakePosition, TweenKind::ShakePosition,
     [](const Transform& t) { return t.position(); }, false},
    {"scale", &Tween::punchScale, &Tween::shakeScale, TweenKind::ShakeScale,
     [](const Transform& t) { return t.localScale(); }, false},
    {"rotation", &Tween::punchRotation, &Tween::shakeRotation, TweenKind::ShakeRotation,
     [](const Transform& t) { return t.eulerAngles(); }, true},
};

Vec3 offset(const Channel& c, const Transform& t, Vec3 start) {
  Vec3 now = c.read(t);
  if (!c.angles) return now - start;
  // The remainder lies between -180 and 180: from a start of 10, a reading of 350 is a swing of
  // -20 and not of 340.
  auto turn = [](float a, float b) { return std::remainder(a - b, 360.0f); };
  return {turn(now.x, start.x), turn(now.y, start.y), turn(now.z, start.z)};
}

TEST_F(TweenTest, PunchesSwingAroundTheStartAndReturnToIt) {
  const Vec3 amount{0, 0.5f, 1};
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    auto button = make("Button", {2, 3, 0});
    // A start away from zero makes sure that the punch returns to where the object was and not to
    // no rotation at all.
    button->transform().setEulerAngles({0, 0, 10});
    Vec3 start = c.read(button->transform());
    c.punch(button, amount).time(0.5f);
    world.frames(3);  // 0.1 of the punch: 0.4330127 of the amount (see the ease table)
    Vec3 d = offset(c, button->transform(), start);
    EXPECT_NEAR(d.y, amount.y * 0.4330127f, 1e-3);
    EXPECT_NEAR(d.z, amount.z * 0.4330127f, 1e-3);
    // With the three frames above this makes 30, the whole half second, so the punch must be over
    // and the offset gone.
    world.frames(27);
    EXPECT_NEAR(offset(c, button->transform(), start).length(), 0, 1e-5);
    destroy(button);
    world.frames(1);
  }
}

TEST_F(TweenTest, ShakesStayWithinTheirAmountAndEndAtTheStart) {
  const Vec3 amount{0.3f, 0.2f, 0.4f};
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    auto tool = make("Tool", {1, 1, 0});
    tool->transform().setEulerAngles({0, 0, 10});
    Vec3 start = c.read(tool->transform());
    // Turns about several axes influence each other's angles when read back, so the rotation
    // shakes about z alone to keep the limit per axis meaningful.
    c.shake(tool, c.angles ? Vec3{0, 0, amount.z} : amount).time(0.7f);
    float largest = 0;
    // 0.7 s is 42 frames: the limits are checked on the first 41, while the shake runs, and the
    // last one must bring the object home.
    for (int i = 0; i < 41; ++i) {
      world.frames(1);
      Vec3 d = offset(c, tool->transform(), start);
      EXPECT_LE(std::fabs(d.x), amount.x + 1e-4f);
      EXPECT_LE(std::fabs(d.y), amount.y + 1e-4f);
      EXPECT_LE(std::fabs(d.z), amount.z + 1e-4f);
      // Only z is followed because it is an axis that all three channels shake, rotation included.
      largest = std::max(largest, std::fabs(d.z));
    }
    EXPECT_GT(largest, 0.05f);  // it did shake
    world.frames(1);
    EXPECT_NEAR(offset(c, tool->transform(), start).length(), 0, 1e-5);
    EXPECT_EQ(Tween::state(tool, c.shakeKind), TweenState::None);
    destroy(tool);
    world.frames(1);
  }
}

}  // namespace
