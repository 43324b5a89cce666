/*
 * Checks coroutine sequences that a script starts: when they run, what their waits measure and
 * what ends them. Sequencer's coroutines append to steps, and the tests start some, advance the
 * world by frames or seconds and read the steps back. Calling one of these methods just creates
 * the sequence; its body runs once startSequence accepts it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace pf;

namespace {

struct Sequencer : Script {
  std::vector<std::string> steps;

  // The tag is taken by value because a coroutine keeps its own copy of such a parameter; a
  // reference to the caller's temporary would dangle after the wait.
  Sequence gameWait(std::string tag, double seconds) {
    steps.push_back(tag + ".begin");
    co_await wait(seconds);
    steps.push_back(tag + ".end");
  }
  Sequence realWait(std::string tag, double seconds) {
    co_await waitRealtime(seconds);
    steps.push_back(tag + ".end");
  }
  // Ticks once on start and once per later frame, so n frames give n + 1 ticks; it has to be ended
  // from outside.
  Sequence ticker() {
    for (;;) {
      steps.push_back("tick");
      co_await nextFrame();
    }
  }
  Sequence failing() {
    // Waits first so the failure happens during a frame, not inside startSequence.
    co_await nextFrame();
    Ref<GameObject> none;
    none->name = "boom";
    steps.push_back("unreachable");
  }
  Sequence endOfFrameThenNext() {
    co_await endOfFrame();
    steps.push_back("endOfFrame");
    co_await nextFrame();
    steps.push_back("nextFrame");
  }
};

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    world.build([&] { s = GameObject::create("S")->addComponent<Sequencer>(); });
  }
  // The time scale is global; left at 0 it would freeze game-time waits in later tests.
  void TearDown() override { Time::setTimeScale(1); }
  int count(const std::string& step) { return int(std::count(s->steps.begin(), s->steps.end(), step)); }
  TestWorld world;
  Ref<Sequencer> s;
};

TEST_F(Sequences, RunAtOnceToTheFirstWait) {
  s->startSequence(s->gameWait("a", 1));
  EXPECT_EQ(s->steps, std::vector<std::string>{"a.begin"});
}

TEST_F(Sequences, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  s->startSequence(s->gameWait("game", 0.5));
  s->startSequence(s->realWait("real", 0.5));
  Time::setTimeScale(0);
  world.seconds(1);
  EXPECT_EQ(count("game.end"), 0);
  EXPECT_EQ(count("real.end"), 1);
  Time::setTimeScale(1);
  // The second spent at scale 0 counted for nothing, so 0.49 of the 0.5 has passed; two more
  // frames finish it.
  world.seconds(0.49);
  EXPECT_EQ(count("game.end"), 0);
  world.frames(2);
  EXPECT_EQ(count("game.end"), 1);
}

TEST_F(Sequences, StopByNameStopsEveryRunningOneOfThatNameOnly) {
  s->startSequence("Wait", s->gameWait("w1", 1));
  s->startSequence("Wait", s->gameWait("w2", 1));
  s->startSequence("Other", s->gameWait("o", 1));
  s->stopSequence("Wait");
  world.seconds(1.1);
  EXPECT_EQ(count("w1.end") + count("w2.end"), 0);
  EXPECT_EQ(count("o.end"), 1);
}

TEST_F(Sequences, OverlappingSequencesBothRun) {
  s->startSequence(s->gameWait("x", 0.3));
  s->startSequence(s->gameWait("y", 0.2));
  world.seconds(0.35);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"x.begin", "y.begin", "y.end", "x.end"}));
}

TEST_F(Sequences, DeactivatingTheObjectEndsThemButDisablingTheScriptDoesNot) {
  s->startSequence(s->ticker());
  world.frames(2);
  s->setEnabled(false);
  world.frames(2);
  // One tick on start, two frames enabled and two disabled make 5.
  EXPECT_EQ(count("tick"), 5);
  s->gameObject().setActive(false);
  s->gameObject().setActive(true);
  world.frames(2);
  // Still 5: turning the object back on does not restart what its deactivation ended.
  EXPECT_EQ(count("tick"), 5);
}

TEST_F(Sequences, StartingOnAnInactiveObjectLogsAndRunsNothing) {
  s->gameObject().setActive(false);
  s->startSequence(s->gameWait("never", 0));
  // Not even the step before the first wait is noted.
  EXPECT_TRUE(s->steps.empty());
  EXPECT_EQ(Log::errorCount(), 1u);
}

TEST_F(Sequences, AFailingStepLogsTheScriptAndSequenceNameAndEndsOnlyThatSequence) {
  s->startSequence("Boom", s->failing());
  s->startSequence(s->ticker());
  world.frames(3);
  EXPECT_EQ(count("unreachable"), 0);
  // One on start plus three frames; the failing sequence beside it costs no tick.
  EXPECT_EQ(count("tick"), 4);
  ASSERT_EQ(Log::errorCount(), 1u);
  std::string line = Log::tail().back().text;
  EXPECT_NE(line.find("Sequencer"), std::string::npos) << line;
  EXPECT_NE(line.find("Boom"), std::string::npos) << line;
}

TEST_F(Sequences, EndOfFrameResumesInTheSameFrameAndNextFrameInTheNext) {
  long startFrame = Time::frameCount();
  s->startSequence(s->endOfFrameThenNext());
  world.frames(1);
  EXPECT_EQ(s->steps, std::vector<std::string>{"endOfFrame"});
  world.frames(1);
  EXPECT_EQ(s->steps.back(), "nextFrame");
  EXPECT_EQ(Time::frameCount(), startFrame + 2);
}

TEST_F(Sequences, DestroyingTheObjectEndsItsSequences) {
  s->startSequence(s->ticker());
  destroy(s->gameObjectRef());
  world.frames(3);
  EXPECT_EQ(world.engine().sequenceCount(), 0u);
}

// Starts a sequence from its own onDestroy, or from another script's onDestroy on the same object.
struct LastWords : Script {
  Ref<Sequencer> teller;
  // Runs during teardown; in the test below, teller sits on the same dying object.
  void onDestroy() override { teller->startSequence(teller->gameWait("last", 0.1)); }
};

TEST_F(Sequences, ADestroyedScriptCannotStartASequenceThatWouldOutliveIt) {
  world.build([&] { s->gameObject().addComponent<LastWords>()->teller = s; });
  destroy(s->gameObjectRef());
  world.frames(1);
  EXPECT_EQ(world.engine().sequenceCount(), 0u);
  EXPECT_TRUE(Log::contains("cannot start sequence"));
  world.seconds(0.2);  // a sequence left running here would resume on freed memory
}

}  // namespace
