#include "platform/kit/SettingsMenu.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/app/TestWorld.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

namespace {

// The screen-size button steps through the three sizes; whatever the preference file held before
// (another program's value, a hand-edited file), the next press lands on a listed size.
TEST(SettingsMenu, TheScreenSizeButtonStepsThroughTheListFromAnyStoredValue) {
  struct Case {
    int stored;
    const char* shownBefore;
    int next;
    const char* shownAfter;
  } cases[] = {{0, "900 x 506", 1, "1280 x 720"},      {1, "1280 x 720", 2, "1920 x 1080"},
               {2, "1920 x 1080", 0, "900 x 506"},     {3, "Custom", 0, "900 x 506"},
               {-2, "Custom", 0, "900 x 506"},         {INT_MAX, "Custom", 0, "900 x 506"},
               {INT_MIN, "Custom", 0, "900 x 506"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TestWorld world;
    PlayerPrefs::setInt("Resolution", c.stored);
    Ref<SettingsMenu> menu;
    world.build([&] {
      menu = GameObject::create("Settings")->addComponent<SettingsMenu>();
      menu->resolutionState = GameObject::create("Size")->addComponent<Text>("");
    });
    world.frames(1);
    EXPECT_EQ(menu->resolutionState->text, c.shownBefore);
    menu->NextResolution();
    EXPECT_EQ(PlayerPrefs::getInt("Resolution"), c.next);
    EXPECT_EQ(menu->resolutionState->text, c.shownAfter);
  }
}

}  // namespace
