/*
 * Checks that `bind` turns a script reference, a member function and its arguments into a plain
 * `std::function<void()>` that can be called repeatedly. Each test binds to the `Counter` that the
 * fixture places on an object named "Panel", calls the result directly, then reads the counter's
 * fields or the log. The failure tests share one expectation: a destroyed, unset, mismatched or
 * throwing target ends in a log entry instead of an exception reaching the caller.
 */
#include "platform/core/Bind.h"

#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace pf {
namespace {

class Counter : public Script {
 public:
  int calls = 0;
  int last = 0;
  void Add(int n) {
    ++calls;
    last = n;
  }
  // The tail of this message, "is not a number", is what the failing-operation test searches for
  // in the log.
  void Fail() { throw FormatError("\"Play\" is not a number"); }
};

class Other : public Script {};

struct BindTest : ::testing::Test {
  TestWorld world;
  Ref<Counter> counter;
  void SetUp() override {
    // Starts each test from a cleared log, so that a text search is not satisfied by an entry an
    // earlier test left.
    Log::clear();
    world.build([&] { counter = GameObject::create("Panel")->addComponent<Counter>(); });
  }
};

TEST_F(BindTest, RunsTheOperationWithItsArguments) {
  std::function<void()> f = bind(counter, &Counter::Add, 7);
  f();
  f();
  EXPECT_EQ(counter->calls, 2);
  EXPECT_EQ(counter->last, 7);
}

TEST_F(BindTest, ABindingThroughTheBaseRefReachesTheScript) {
  Ref<Script> base = counter;
  std::function<void()> f = bind(base, &Counter::Add, 3);
  f();
  EXPECT_EQ(counter->last, 3);
}

TEST_F(BindTest, ADestroyedScriptLogsOneLineNamingItAndWhereItWasBound) {
  std::function<void()> f = bind(counter, &Counter::Add, 1);
  destroy(counter->gameObjectRef());
  // The object is destroyed and a frame run before the call; the assertion below confirms that the
  // reference reads as empty by then.
  world.frames(1);
  ASSERT_FALSE(counter);
  size_t errors = Log::errorCount();
  f();
  EXPECT_EQ(Log::errorCount(), errors + 1);
  std::string line = Log::tail().back().text;
  EXPECT_NE(line.find("Counter on \"Panel\""), std::string::npos) << line;
  EXPECT_NE(line.find("BindTest.cpp:"), std::string::npos) << line;
  EXPECT_NE(line.find("destroyed"), std::string::npos) << line;
}

TEST_F(BindTest, AFailingOperationIsLoggedAndTheCallerGoesOn) {
  std::function<void()> f = bind(counter, &Counter::Fail);
  size_t errors = Log::errorCount();
  EXPECT_NO_THROW(f());
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_TRUE(Log::contains("is not a number"));
}

TEST_F(BindTest, UnsetOrWrongScriptsSayWhat) {
  struct Case {
    Ref<Script> script;
    const char* says;
  };
  Ref<Other> other;
  world.build([&] { other = GameObject::create("Elsewhere")->addComponent<Other>(); });
  // The first case never had a script, while the second holds a live script of another type that
  // `Ref<Script>` accepts, so the mismatch can only show up when the binding is called.
  for (const Case& c : {Case{Ref<Script>(), "no script was set"}, Case{other, "is not a Counter"}}) {
    std::function<void()> f = bind(c.script, &Counter::Add, 1);
    EXPECT_NO_THROW(f());
    EXPECT_TRUE(Log::contains(c.says)) << c.says;
  }
  EXPECT_EQ(counter->calls, 0);
}

}  // namespace
}  // namespace pf
