#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "animation/EyeClose.h"
#include "animation/EyeMovement.h"
#include "animation/HeartBeatAnimationEffect.h"
#include "animation/LipsAnim.h"
#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "animation/RotateHelper.h"
#include "animation/ScaleHelper2.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

using namespace pf;

namespace {

class Animations : public ::testing::Test {
 protected:
  // Without this a test that ends with the scale at zero would leave game time standing still for
  // the next one.
  void TearDown() override { Time::setTimeScale(1); }
  // The component comes back after the build has finished, so fields set by the caller are set
  // late. A script that reads them when it is shown has to be hidden first, as the move test does.
  template <class S>
  Ref<S> make(const char* name, Ref<GameObject> parent = {}) {
    Ref<S> s;
    world.build([&] { s = GameObject::create(name, parent)->template addComponent<S>(); });
    return s;
  }
  TestWorld world;
};

TEST_F(Animations, AHiddenAndReshownMoveResumesFromWhereItStood) {
  auto mover = make<MoveHelperGen>("Belt");
  mover->gameObject().setActive(false);
  mover->FinalScale = {10, 0, 0};
  mover->time = 1;
  mover->gameObject().setActive(true);
  // Half of the one second toward x = 10 gives 5. The margin of 0.2 covers one frame of travel, 10
  // / 60 = 0.17.
  world.seconds(0.5);
  float halfway = mover->transform().localPosition().x;
  EXPECT_NEAR(halfway, 5, 0.2);  // linear
  mover->gameObject().setActive(false);
  // Longer than the half second the move has left, so a tween that ran on while hidden would be at
  // 10 and break the exact comparison.
  world.seconds(1);
  EXPECT_EQ(mover->transform().localPosition().x, halfway);
  mover->gameObject().setActive(true);
  // Half a second was left, so 0.6 s completes a resumed move. One restarted from x = 5 with its
  // full second would only be at 8, and one restarted from zero at 6.
  world.seconds(0.6);
  EXPECT_FLOAT_EQ(mover->transform().localPosition().x, 10);
}

// Each helper under a parent that is moved, turned and scaled, so a local or world mix-up shows.
// Shown again with a new target, a helper asks for its tween anew and ends on that target.
TEST_F(Animations, EachTweenHelperAsksAgainWhenShownAndEndsOnItsTarget) {
  // `add` hands each helper back as its base type so that one loop can drive them all, and `read`
  // picks the space its target is measured in. `first` is the target that gets interrupted,
  // `second` the one that must be reached.
  struct Case {
    const char* name;
    std::function<Ref<TweenHelper>(GameObject&)> add;
    std::function<Vec3(const Transform&)> read;
    Vec3 first, second;
  };
  const Case cases[] = {
      {"move, local", [](GameObject& o) { return Ref<TweenHelper>(o.addComponent<MoveHelperGen>()); },
       [](const Transform& t) { return t.localPosition(); }, {1, 2, 0}, {-3, 1, 0}},
      {"rotate, world", [](GameObject& o) { return Ref<TweenHelper>(o.addComponent<RotateHelper>()); },
       [](const Transform& t) { return t.eulerAngles(); }, {0, 0, 40}, {0, 0, 90}},
      {"scale, local", [](GameObject& o) { return Ref<TweenHelper>(o.addComponent<ScaleHelper2>()); },
       [](const Transform& t) { return t.localScale(); }, {2, 2, 1}, {0.5f, 1.5f, 1}},
  };
  std::vector<Ref<TweenHelper>> helpers;
  world.build([&] {
    for (const Case& c : cases) {
      auto parent = GameObject::create(std::string(c.name) + " parent");
      parent->transform().setLocalPosition({5, -2, 0});
      // With this turn a world angle of 90 is a local angle of 60, so a helper that worked in the
      // wrong space would miss by 30 degrees.
      parent->transform().setLocalEulerAngles({0, 0, 30});
      parent->transform().setLocalScale({2, 2, 1});
      auto obj = GameObject::create(c.name, parent);
      // Hidden until the fields are filled in, so that the first show already sees the target,
      // curve and duration. All three are then shown together.
      obj->setActive(false);
      auto helper = c.add(*obj);
      helper->FinalScale = c.first;
      // At half time this curve is already near 0.77 of the way, so the 0.5 expected of the move
      // below can only come from linear motion.
      helper->easeType = Ease::OutBounce;
      helper->time = 0.5f;
      helpers.push_back(helper);
    }
  });
  for (auto& h : helpers) h->gameObject().setActive(true);
  world.seconds(0.25);
  // The move ignores its curve: halfway in time is halfway along.
  EXPECT_NEAR(helpers[0]->transform().localPosition().x, 0.5, 1e-3);
  for (size_t i = 0; i < helpers.size(); ++i) {
    // No frame runs between hiding and showing, so the helper has to take up the new target on the
    // show itself. The old tween is only half done at this point.
    helpers[i]->gameObject().setActive(false);
    helpers[i]->FinalScale = cases[i].second;
    helpers[i]->gameObject().setActive(true);
  }
  world.seconds(0.6);
  for (size_t i = 0; i < helpers.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Vec3 v = cases[i].read(helpers[i]->transform());
    EXPECT_NEAR(v.x, cases[i].second.x, 1e-3);
    EXPECT_NEAR(v.y, cases[i].second.y, 1e-3);
    EXPECT_NEAR(v.z, cases[i].second.z, 1e-3);
  }
}

// The speed is degrees per physics step and not per second: 2 degrees times ten steps is 20.
TEST_F(Animations, RotateTurnsByItsSpeedEachPhysicsStep) {
  auto r = make<Rotate>("Roller");
  r->speed = 2;
  world.seconds(0.2);  // ten physics steps
  EXPECT_NEAR(r->transform().localEulerAngles().z, 20, 1e-3);
}

// Starting at 2 with a factor of 0.5, the beat runs from 2 down to 1 and back, and must not rise
// above 2 in any frame.
TEST_F(Animations, APulseBelowOneShrinksFirstAndKeepsBeating) {
  Ref<HeartBeatAnimationEffect> pulse;
  world.build([&] {
    auto obj = GameObject::create("Area");
    obj->transform().setLocalScale({2, 2, 1});
    pulse = obj->addComponent<HeartBeatAnimationEffect>();
    pulse->intensity = 0.5f;
  });
  float smallest = 2, returns = 0, last = 2;
  for (int i = 0; i < 300; ++i) {
    world.frames(1);
    float x = pulse->transform().localScale().x;
    smallest = std::min(smallest, x);
    // Counts arrivals at the full size, not frames spent there. The comparison is exact, so a beat
    // that stops just short of 2 is not counted.
    if (last < 2 && x == 2) ++returns;
    last = x;
    EXPECT_LE(x, 2.0f);
  }
  EXPECT_NEAR(smallest, 1, 1e-4);
  // Five seconds hold about six beats of 0.8 s, so four leaves room for frame rounding.
  EXPECT_GE(returns, 4);  // about 0.8 s a beat over 5 s
}

// Scales and factors whose ends do not come out exact in plain float arithmetic; a beat that stops
// short of an end never starts the next one.
TEST_F(Animations, PulsesOfAnyScaleAndIntensityReachBothEndsAndKeepBeating) {
  struct Case {
    const char* name;
    float scale, intensity;
  };
  const Case cases[] = {{"default", 1, 1.1f}, {"big beat", 0.7f, 2.5f}, {"huge beat", 0.9f, 4},
                        {"deep inward", 1.3f, 0.3f}, {"inward", 0.45f, 0.3f}};
  struct Watch {
    Ref<HeartBeatAnimationEffect> pulse;
    float start, end, last;
    bool reachedEnd = false;
    int returns = 0;
  };
  std::vector<Watch> watches;
  world.build([&] {
    for (const Case& c : cases) {
      auto obj = GameObject::create(c.name);
      obj->transform().setLocalScale({c.scale, c.scale, 1});
      auto pulse = obj->addComponent<HeartBeatAnimationEffect>();
      pulse->intensity = c.intensity;
      // The far end is the plain float product, for example 0.7 * 2.5 for the big beat, and the
      // scale has to hit that very value.
      watches.push_back({pulse, c.scale, c.scale * c.intensity, c.scale});
    }
  });
  for (int i = 0; i < 300; ++i) {
    world.frames(1);
    for (Watch& w : watches) {
      float x = w.pulse->transform().localScale().x;
      // Latched, because the scale may sit on the far end for a single frame.
      w.reachedEnd = w.reachedEnd || x == w.end;
      // Tests for "different" and not "smaller", since factors above one come back to the start
      // from above and factors below one from below.
      if (w.last != w.start && x == w.start) ++w.returns;
      w.last = x;
    }
  }
  for (size_t i = 0; i < watches.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(watches[i].reachedEnd);
    EXPECT_GE(watches[i].returns, 4);
  }
}

// Switched off in the middle of beats and on again, over and over: the pulse rests at its own size
// and never beats from a size it was caught at.
TEST_F(Animations, APulseSwitchedOffMidBeatGoesBackToItsSizeAndNeverCreeps) {
  Ref<HeartBeatAnimationEffect> pulse;
  world.build([&] {
    auto obj = GameObject::create("Button");
    obj->transform().setLocalScale({1, 1, 1});
    pulse = obj->addComponent<HeartBeatAnimationEffect>();
    pulse->intensity = 1.2f;
  });
  float largest = 1;
  for (int round = 0; round < 8; ++round) {
    world.frames(4 + round);  // somewhere in the growing beat
    ASSERT_GT(pulse->transform().localScale().x, 1) << round;
    pulse->setEnabled(false);
    EXPECT_EQ(pulse->transform().localScale().x, 1) << round;
    world.frames(3);
    EXPECT_EQ(pulse->transform().localScale().x, 1) << "the beat stopped with it, round " << round;
    pulse->setEnabled(true);
    for (int f = 0; f < 60; ++f) {
      world.frames(1);
      largest = std::max(largest, pulse->transform().localScale().x);
    }
  }
  EXPECT_NEAR(largest, 1.2f, 1e-4);
}

// The pointer is held to the right of and below the eye, so x goes from 1 to 1.2 and y from 1 to
// 0.8. The same 0.2 applies to both axes, and letting go brings the eye back to its own place.
TEST_F(Animations, AnEyeStaysWithinItsReachOfTheHeldPointer) {
  Ref<EyeMovement> eye;
  world.build([&] {
    auto face = GameObject::create("Face");
    auto e = GameObject::create("Eye", face);
    e->transform().setLocalPosition({1, 1, 0});
    eye = e->addComponent<EyeMovement>();
  });
  world.press({8, -4});
  world.seconds(3);
  Vec3 p = eye->transform().localPosition();
  EXPECT_NEAR(p.x, 1.2, 1e-4);
  EXPECT_NEAR(p.y, 0.8, 1e-4);
  world.release();
  world.seconds(1);
  EXPECT_NEAR(eye->transform().localPosition().x, 1, 1e-4);
}

TEST_F(Animations, AtTimeScaleZeroLipsCountRealTimeButTheirTweensHoldAndBlinkingStops) {
  Ref<LipsAnim> lips;
  Ref<EyeClose> blink;
  world.build([&] {
    lips = GameObject::create("Face")->addComponent<LipsAnim>();
    lips->Lips = GameObject::create("Lips", lips->gameObjectRef());
    blink = GameObject::create("Eyes")->addComponent<EyeClose>();
    blink->closeEye = GameObject::create("Closed", blink->gameObjectRef());
    blink->closeEye->setActive(false);
  });
  // One frame at normal speed lets the scripts start before time is stopped.
  world.frames(1);
  Time::setTimeScale(0);
  world.seconds(2.1);  // the first real-time wait is over: the lip tween has been asked for
  EXPECT_TRUE(Tween::state(lips->Lips, TweenKind::Scale) != TweenState::None);
  EXPECT_EQ(lips->Lips->transform().localScale().y, 1);  // but it stands still
  // Together with the wait above this is 5.1 s of real time, more than twice what the first blink
  // needs, so a blink timed by the real clock would have shown.
  world.seconds(3);
  EXPECT_FALSE(blink->closeEye->activeSelf());  // no blink on game time
  Time::setTimeScale(1);
  bool blinked = false;
  for (int i = 0; i < 140; ++i) {  // 2.33 s of game time: the first blink is due by 2.2 s
    world.frames(1);
    // Kept once seen, because the eye can be open again before the loop ends.
    blinked = blinked || blink->closeEye->activeSelf();
  }
  EXPECT_TRUE(blinked);
}

// Over many blinks the eye is open most of the time: a blink lasts 0.3 to 0.4 s in every 2.3 to 3 s.
TEST_F(Animations, EyesStayOpenBetweenBlinks) {
  Ref<EyeClose> blink;
  world.build([&] {
    blink = GameObject::create("Eyes")->addComponent<EyeClose>();
    // The closed eye is a child, so switching it on and off leaves the blinking script on its
    // parent active.
    blink->closeEye = GameObject::create("Closed", blink->gameObjectRef());
    blink->closeEye->setActive(false);
  });
  int closed = 0, blinks = 0;
  bool wasClosed = false;
  constexpr int kFrames = 60 * 30;
  for (int i = 0; i < kFrames; ++i) {
    world.frames(1);
    bool now = blink->closeEye->activeSelf();
    closed += now;
    // Counts the change from open to closed, so a blink that lasts many frames counts once.
    blinks += now && !wasClosed;
    wasClosed = now;
  }
  // At the slowest pace of 3 s, 30 s hold ten blinks, and nine allows for one cut off at the end.
  // At worst the eye is shut for 0.4 of 2.3 s, about 0.17 of the time, which stays under the limit
  // of 0.2.
  EXPECT_GE(blinks, 9);
  EXPECT_LT(float(closed) / kFrames, 0.2f);
}

}  // namespace
