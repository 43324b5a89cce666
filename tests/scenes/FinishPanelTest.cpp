// The heads-up display of every race, the decoration screen's included: the distance bar and the
// coin counter read clear of the advert strip across the top, and the finish panel's coin count
// sits clear of the distance bar, which is drawn at full strength.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/AdFormats.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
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

// Nobody moves the distance bar, yet it reads as clearly as the other bars.
TEST_P(FinishPanel, TheDistanceBarIsDrawnAtFullStrength) {
  world.loadScene(GetParam());
  world.frames(1);
  Ref<GameObject> bar = GameObject::find("Canvas")->findChild("distanceSlider");
  ASSERT_TRUE(bar);
  for (auto& g : bar->getComponentsInChildren<Graphic>(true)) {
    Color c = g->tint();
    EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << g->gameObject().name;
  }
}

// The tallest strip the ad controllers ask for.
TEST_P(FinishPanel, TheDistanceBarAndCoinCounterAreClearOfTheAdvertStrip) {
  ads::MobileAds::reset();
  ads::MobileAds::settings().loadDelay = 0.1;
  world.loadScene(GetParam());
  auto banner = std::make_shared<ads::BannerView>("unit", ads::AdSize::fullWidthAdaptive(), ads::AdPosition::Top);
  banner->LoadAd({});
  world.seconds(0.3);
  Ref<GameObject> strip = GameObject::find("HouseAdBanner");
  ASSERT_TRUE(strip && banner->visible());
  Area band = areaOf(*strip->findChild("Band"));
  Ref<GameObject> ui = GameObject::find("Canvas");
  for (const char* name : {"distanceSlider", "distanceSlider/Handle", "CoinCounter"}) {
    Ref<GameObject> obj = ui->findChild(name);
    ASSERT_TRUE(obj) << name;
    EXPECT_FALSE(overlap(areaOf(*obj), band)) << name;
  }
  banner.reset();
  ads::MobileAds::reset();
}

INSTANTIATE_TEST_SUITE_P(Races, FinishPanel,
                         ::testing::Values("Level0", "Level1", "Level2", "Level3", "Level4", "Level5"));

}  // namespace
