#pragma once
// The fixture helper for tests: a headless engine on the fixed 1/60 s clock.
#include <functional>
#include <string_view>

#include "platform/core/Engine.h"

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

 private:
  Engine engine_;
};

}  // namespace pf
