#include "platform/app/TestWorld.h"

#include <cmath>

#include "platform/app/Systems.h"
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

void TestWorld::seconds(double s) { frames(int(std::lround(s / kFrame))); }

void TestWorld::loadScene(std::string_view name) {
  engine_.requestScene(name);
  frames(1);
}

}  // namespace pf
