/*
 * Drives an engine without a window or sound device for tests, running whole frames after each
 * input so that the engine has processed it when the helper returns.
 */
#include "platform/app/TestWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Systems.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace pf {

TestWorld::TestWorld() {
  engine_.renderEnabled = false;
  installSystems(engine_, true);
  PlayerPrefs::install(std::make_unique<MemoryPrefStore>());
}

TestWorld::~TestWorld() = default;

void TestWorld::frames(int n) {
  for (int i = 0; i < n; ++i) engine_.frame(kFrame);
}

// Rounds to the nearest whole frame, so a span shorter than half a frame runs none.
void TestWorld::seconds(double s) { frames(int(std::lround(s / kFrame))); }

void TestWorld::loadScene(std::string_view name) {
  engine_.requestScene(name);
  frames(1);
}

namespace {
InputSystem& inputOf(Engine& engine) {
  InputSystem* input = engine.system<InputSystem>();
  if (!input) throw MissingReference("the test world has no input system");
  return *input;
}
}  // namespace

void TestWorld::press(Vec2 world) {
  Vec2 s = inputOf(engine_).worldToScreen(world);
  inputOf(engine_).feedPointer(s.x, s.y, true);
  frames(1);
}

// A move is another pressed event at the new place; with no press before it, it starts one.
void TestWorld::moveTo(Vec2 world) { press(world); }

void TestWorld::release() {
  InputSystem& input = inputOf(engine_);
  // The pointer goes up where the input system last had it, so no position is needed.
  input.feedPointer(input.pointerScreen().x, input.pointerScreen().y, false);
  frames(1);
}

void TestWorld::tap(Vec2 world) {
  press(world);
  release();
}

void TestWorld::tap(Ref<GameObject> obj) { tap(obj->transform().position().xy()); }

void TestWorld::holdKey(std::string_view name, double s) {
  InputSystem& input = inputOf(engine_);
  input.feedKey(name, true);
  // At least one frame runs with the key down, even for a span of 0.
  frames(std::max(1, int(std::lround(s / kFrame))));
  input.feedKey(name, false);
  frames(1);
}

}  // namespace pf
