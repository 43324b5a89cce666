// The title page as a child sees it once the tractor has driven in: no button covers the tractor.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

struct Box {
  Vec2 min, max;
  bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

Box around(Vec3 centre, Vec2 size) {
  // A mirrored object has a negative scale and so a negative size; without fabs its min would
  // exceed its max and the overlap test could miss it. A width of -4 gives a half of 2.
  Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  return {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

TEST(TitlePage, TheTractorParksClearOfEveryButton) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  world.loadScene("main");
  world.seconds(10.5);  // it drives in at 7 s, for 3 s
  Ref<GameObject> tractor = GameObject::find("Tractor2");
  ASSERT_TRUE(tractor);
  const Transform& t = tractor->transform();
  Vec3 scale = t.lossyScale();
  Vec2 size = tractor->getComponent<SpriteRenderer>()->size;
  // The lossy scale includes the parents' scales, which puts the sprite and the buttons in the
  // same world units. The position is taken as the centre of the box, and rotation is not
  // considered.
  Box parked = around(t.position(), {size.x * scale.x, size.y * scale.y});
  for (const Ref<Button>& b : GameObject::findObjectsOfType<Button>()) {
    const Transform& bt = b->transform();
    Vec2 rect = b->gameObject().getComponent<RectTransform>()->size;
    Box button = around(bt.position(), {rect.x * bt.lossyScale().x, rect.y * bt.lossyScale().y});
    EXPECT_FALSE(parked.overlaps(button)) << b->gameObject().name << " covers the tractor";
  }
}

}  // namespace
