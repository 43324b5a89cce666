// The workshop bays as the game builds them, pressed where a child's finger lands.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Assets.h"
#include "scenes/Scenes.h"
#include "workshop/AssemblyManagerNew.h"

namespace {

using namespace pf;

class BuiltBay : public ::testing::Test {
 protected:
  void open(const char* scene) {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    registerGameScenes();
    PlayerPrefs::setInt("TruckNumber", 0);
    world.loadScene(scene);
    world.frames(2);
    m = AssemblyManagerNew::Instance;
  }

  // How far the x-ray's scale moves over `frames` frames.
  float xrayScaleSwing(int frames) {
    float lo = 100, hi = -100;
    for (int i = 0; i < frames; ++i) {
      world.frames(1);
      float s = m->XRayTool->transform().localScale().x;
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    return hi - lo;
  }

  TestWorld world;
  Ref<AssemblyManagerNew> m;
};

// Once the lift is up, the x-ray beckons until the child takes it.
TEST_F(BuiltBay, TheXRayPulsesOnceInUntilItIsTaken) {
  open("Cem2");
  m->XRayIn();
  world.seconds(0.6);
  EXPECT_GT(xrayScaleSwing(40), 0.05f);
  world.press(m->XRayTool->transform().position().xy());
  world.release();
  EXPECT_LT(xrayScaleSwing(40), 1e-4f);
}

}  // namespace
