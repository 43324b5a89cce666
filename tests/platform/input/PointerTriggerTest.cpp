#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/input/PointerTrigger.h"
#include "platform/physics/BoxCollider2D.h"

namespace pf {
namespace {

// A press on the collider runs the down bindings in order, the release the up bindings; a binding
// that fails is logged and the next one still runs.
TEST(PointerTrigger, RunsItsBindingsOnPressAndReleaseAndOutlivesAFailingOne) {
  TestWorld world;
  std::vector<const char*> calls;
  world.build([&] {
    auto obj = GameObject::create("Pump");
    obj->addComponent<BoxCollider2D>()->setSize({2, 2});
    auto trigger = obj->addComponent<PointerTrigger>();
    trigger->down.push_back([&] { calls.push_back("first"); });
    trigger->down.push_back([] { throw std::runtime_error("broken"); });
    trigger->down.push_back([&] { calls.push_back("second"); });
    trigger->up.push_back([&] { calls.push_back("up"); });
  });
  Log::clear();
  world.press(Vec2{0.5f, 0});
  EXPECT_EQ(calls, (std::vector<const char*>{"first", "second"}));
  EXPECT_EQ(Log::errorCount(), 1u);
  world.release();
  EXPECT_EQ(calls.back(), std::string("up"));
  world.tap(Vec2{5, 5});  // beside it: nothing
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace pf
