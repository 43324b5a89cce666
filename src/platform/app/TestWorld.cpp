#include "platform/app/TestWorld.h"

#include <cmath>

#include "platform/app/Systems.h"

namespace pf {

TestWorld::TestWorld() {
  engine_.renderEnabled = false;
  installSystems(engine_, true);
}

TestWorld::~TestWorld() = default;

void TestWorld::frames(int n) {
  for (int i = 0; i < n; ++i) engine_.frame(kFrame);
}

void TestWorld::seconds(double s) { frames(int(std::lround(s / kFrame))); }

void TestWorld::loadScene(std::string_view name) {
  engine_.requestScene(name);
  frames(1);
}

}  // namespace pf
