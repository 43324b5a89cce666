// The workshop bays as the game builds them, pressed where a child's finger lands.
#include <gtest/gtest.h>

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

  TestWorld world;
  Ref<AssemblyManagerNew> m;
};

// A slot calls its stage in once: the blower that its stage sent away stays away at a second press.
TEST_F(BuiltBay, ASlotPressedAgainBringsNoRetiredToolBack) {
  open("Cem2");
  world.tap(m->ToolButtons[0]);
  world.seconds(1.1);
  ASSERT_NEAR(m->BlorTool->transform().position().x, 4.62f, 0.01f);
  m->BlorTool->transform().setPosition({20, 0, 0});  // where its stage's end sends it
  world.tap(m->ToolButtons[0]);
  world.seconds(1.1);
  EXPECT_NEAR(m->BlorTool->transform().position().x, 20, 0.01f);
}

}  // namespace
