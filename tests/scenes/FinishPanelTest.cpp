// The finish panel of every race, the decoration screen's included: its coin count sits clear of
// the distance bar above it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

struct Area {
  Vec2 lo, hi;
};

// Two opposite corners go to world space and are then sorted, so a negative scale that swaps them
// still gives lo below hi. The result is exact while the rectangle is unrotated or turned by
// quarter turns.
Area areaOf(GameObject& obj) {
  auto rect = obj.getComponent<RectTransform>();
  Vec3 a = obj.transform().transformPoint({rect->min().x, rect->min().y, 0});
  Vec3 b = obj.transform().transformPoint({rect->max().x, rect->max().y, 0});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The comparisons are strict, so areas that merely share an edge do not overlap.
bool overlap(const Area& a, const Area& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

class FinishPanel : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs once for the suite, before the first scene is loaded; each scene name then gets a fixture
  // with a world of its own.
  static void SetUpTestSuite() { registerGameScenes(); }
  TestWorld world;
};

TEST_P(FinishPanel, TheCoinCountIsClearOfTheDistanceBar) {
  world.loadScene(GetParam());
  world.frames(1);
  Ref<GameObject> ui = GameObject::find("Canvas");
  ASSERT_TRUE(ui);
  Ref<GameObject> coins = ui->findChild("LevelUp/PanelCoins");
  Ref<GameObject> bar = ui->findChild("distanceSlider");
  ASSERT_TRUE(coins && bar);
  EXPECT_FALSE(overlap(areaOf(*coins), areaOf(*bar)));
}

INSTANTIATE_TEST_SUITE_P(Races, FinishPanel,
                         ::testing::Values("Level0", "Level1", "Level2", "Level3", "Level4", "Level5"));

}  // namespace
