/*
 * Pins down when scripts get their callbacks. Recorder scripts append tagged names to g_calls, and
 * the tests build objects in a TestWorld, run frames, and compare that list or count entries in
 * it. Two tests clear the list halfway so that setup calls don't mix with the ones under test. The
 * later tests cover failing callbacks, destruction and child lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace pf;

namespace {

// One list for all recorders, so the order of calls between objects shows too.
std::vector<std::string> g_calls;

// Records every lifecycle call it gets, tagged with its object's name.
struct Recorder : Script {
  Ref<GameObject> peer;  // a scene reference, set by the builder
  // Saved inside awake, since looking at peer after the build could not tell when it was set.
  bool sawPeerInAwake = false;
  void awake() override {
    sawPeerInAwake = bool(peer);
    g_calls.push_back(name() + ".awake");
  }
  void onEnable() override { g_calls.push_back(name() + ".onEnable"); }
  void start() override { g_calls.push_back(name() + ".start"); }
  void update() override { g_calls.push_back(name() + ".update"); }
  void onDisable() override { g_calls.push_back(name() + ".onDisable"); }
  void onDestroy() override { g_calls.push_back(name() + ".onDestroy"); }
};

int count(const std::string& call) { return int(std::count(g_calls.begin(), g_calls.end(), call)); }

class Lifecycle : public ::testing::Test {
 protected:
  // g_calls and the log outlive a fixture, so entries from the test before must go; the world is
  // new for each test.
  void SetUp() override {
    g_calls.clear();
    Log::clear();
  }
  TestWorld world;
};

TEST_F(Lifecycle, BuilderReferencesAreSetBeforeAwakeAndScriptsWakeInCreationOrder) {
  Ref<Recorder> a, b;
  world.build([&] {
    a = GameObject::create("A")->addComponent<Recorder>();
    b = GameObject::create("B")->addComponent<Recorder>();
    // Both objects exist by now, yet A must still see its peer in awake, so waking has to wait for
    // these lines.
    a->peer = b->gameObjectRef();
    b->peer = a->gameObjectRef();
  });
  EXPECT_TRUE(a->sawPeerInAwake);
  EXPECT_TRUE(b->sawPeerInAwake);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileEnabledAndActive) {
  Ref<Recorder> live, disabled, hidden;
  world.build([&] {
    live = GameObject::create("Live")->addComponent<Recorder>();
    disabled = GameObject::create("Disabled")->addComponent<Recorder>();
    disabled->setEnabled(false);
    auto h = GameObject::create("Hidden");
    hidden = h->addComponent<Recorder>();
    h->setActive(false);
  });
  world.frames(3);
  EXPECT_EQ(count("Live.start"), 1);
  EXPECT_EQ(count("Live.update"), 3);
  // Both searches find the first match, so this compares the first start with the first update.
  EXPECT_LT(std::find(g_calls.begin(), g_calls.end(), "Live.start"),
            std::find(g_calls.begin(), g_calls.end(), "Live.update"));
  EXPECT_EQ(count("Disabled.start") + count("Disabled.update"), 0);
  EXPECT_EQ(count("Hidden.awake") + count("Hidden.start"), 0);  // awakened when first active

  g_calls.clear();
  hidden->gameObject().setActive(true);
  world.frames(1);
  // The newly shown script starts before the frame's first update, even that of an object created
  // earlier.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Hidden.awake", "Hidden.onEnable", "Hidden.start", "Live.update",
                                               "Hidden.update"}));
}

TEST_F(Lifecycle, DisablingAndReactivatingCallOnDisableAndOnEnable) {
  Ref<Recorder> r;
  world.build([&] { r = GameObject::create("R")->addComponent<Recorder>(); });
  world.frames(1);
  g_calls.clear();
  r->setEnabled(false);
  world.frames(2);
  // No frame runs from here on, so the callbacks must come from the setters themselves.
  r->setEnabled(true);
  r->gameObject().setActive(false);
  r->gameObject().setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.onDisable", "R.onEnable", "R.onDisable", "R.onEnable"}));
}

TEST_F(Lifecycle, AParentsActiveFlagGovernsItsChildren) {
  Ref<Recorder> child;
  Ref<GameObject> parent;
  world.build([&] {
    parent = GameObject::create("P");
    child = GameObject::create("C", parent)->addComponent<Recorder>();
  });
  parent->setActive(false);
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  // The child's own flag stays true; its state in the hierarchy is what follows the parent.
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_EQ(count("C.onDisable"), 1);
  world.frames(2);
  EXPECT_EQ(count("C.update"), 0);
}

// A script whose update fails, between two that must still run.
struct Thrower : Script {
  Ref<GameObject> missing;
  // The reference is left empty, so using it throws.
  void update() override { missing->name = "x"; }
};

TEST_F(Lifecycle, AFailingCallbackLogsOneLineAndTheFrameGoesOn) {
  Ref<Recorder> before, after;
  world.build([&] {
    before = GameObject::create("Before")->addComponent<Recorder>();
    GameObject::create("Bad")->addComponent<Thrower>();
    after = GameObject::create("After")->addComponent<Recorder>();
  });
  world.frames(1);
  EXPECT_EQ(count("Before.update"), 1);
  EXPECT_EQ(count("After.update"), 1);
  auto lines = Log::tail();
  // An assert, since reading the last line below needs at least one entry.
  ASSERT_EQ(Log::errorCount(), 1u);
  const std::string& line = lines.back().text;
  EXPECT_NE(line.find("Thrower"), std::string::npos) << line;
  EXPECT_NE(line.find("update"), std::string::npos) << line;
}

TEST_F(Lifecycle, ARefReadsEmptyAfterDestroyAndThrowsWhenUsed) {
  Ref<GameObject> obj;
  Ref<Recorder> script;
  world.build([&] {
    obj = GameObject::create("Doomed");
    script = obj->addComponent<Recorder>();
  });
  destroy(obj);
  EXPECT_TRUE(obj) << "destroy takes effect at the end of the frame";
  world.frames(1);
  EXPECT_FALSE(obj);
  // Destroying the object takes its components with it, so the script's reference empties too.
  EXPECT_FALSE(script);
  EXPECT_THROW(obj->name, MissingReference);
  EXPECT_EQ(count("Doomed.onDisable"), 1);
  EXPECT_EQ(count("Doomed.onDestroy"), 1);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> obj;
  world.build([&] { obj = GameObject::create("Later"); });
  destroy(obj, 0.5f);
  world.seconds(0.45);
  // 0.45 seconds is short of the 0.5 delay; the next 0.1 makes 0.55.
  EXPECT_TRUE(obj);
  world.seconds(0.1);
  EXPECT_FALSE(obj);
}

TEST_F(Lifecycle, ChildIndexOutOfRangeThrowsATypedError) {
  Ref<GameObject> obj;
  world.build([&] {
    obj = GameObject::create("Parent");
    GameObject::create("Kid", obj);
  });
  EXPECT_EQ(obj->child(0)->name, "Kid");
  // With one child, 1 is the first index past the end.
  EXPECT_THROW(obj->child(1), IndexOutOfRange);
}

}  // namespace
