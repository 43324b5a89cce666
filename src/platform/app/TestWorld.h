#pragma once
// The fixture helper for tests: a headless engine on the fixed 1/60 s clock.
#include <functional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace pf {

class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  TestWorld();
  ~TestWorld();

  Engine& engine() { return engine_; }
  // Builds fixture objects like a scene builder: scripts wake after `fn`, in creation order.
  void build(const std::function<void()>& fn) { engine_.build(fn); }
  void frames(int n = 1);
  // Runs whole frames until `s` seconds of real time have passed.
  void seconds(double s);
  // Requests a scene and runs the frame that loads it.
  void loadScene(std::string_view name);

  // The primary pointer at world points, fed to the input system as a player's would be; each runs
  // one frame.
  void press(Vec2 world);
  void moveTo(Vec2 world);
  void release();
  void tap(Vec2 world);
  // Taps the object's world position, hit-tested like a real press.
  void tap(Ref<GameObject> obj);
  // Holds a key ("space", "left", "right", "a", "d") for `seconds` (at least one frame), then runs
  // the frame that sees it released.
  void holdKey(std::string_view name, double seconds);

 private:
  Engine engine_;
};

}  // namespace pf
