// The controls on show when a scene opens are whole on the screen and apart from one another, so
// that none is cut off at an edge or half under another. A control in a scrolling list may peek out
// of the list's window; one covered by another is not on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

// Edges in world units with y pointing up, so bottom is less than top.
struct Box {
  std::string name;
  float left, right, bottom, top;
  // Boxes must intrude on each other by more than `slack` on both axes to count. With slack 0.05,
  // a box ending at x = 1.00 and one starting at 0.97 pass (1.02 is not below 1.00), while one
  // starting at 0.90 overlaps if the heights meet too.
  bool overlaps(const Box& o, float slack) const {
    return left + slack < o.right && o.left + slack < right && bottom + slack < o.top && o.bottom + slack < top;
  }
};

// The walk starts at the parent, so an object that clips its own children is not thereby counted
// as in a list.
bool inScrollingList(const GameObject& o) {
  for (Ref<GameObject> p = o.parent(); p; p = p->parent())
    if (auto r = p->getComponent<RectTransform>(); r && r->clipsChildren) return true;
  return false;
}

// The topmost hit may be a child of the control, such as its label, so the hit's ancestors are
// searched too. No hit at all gives false.
bool reachable(const GameObject& o) {
  for (Ref<GameObject> hit = raycastUI(o.transform().position()).object; hit; hit = hit->parent())
    if (hit.get() == &o) return true;
  return false;
}

// A disabled button does not settle it: an enabled trigger on the same object still makes it a
// control.
bool control(const GameObject& o) {
  if (auto b = o.getComponent<Button>(); b && b->enabled()) return true;
  auto t = o.getComponent<EventTrigger>();
  return t && t->enabled() && (t->handlesPress() || t->handlesClick());
}

std::vector<Box> controlsOnShow() {
  std::vector<Box> out;
  GameObject::forEachRoot([&](const GameObject& root) {
    root.visit([&](const GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      auto rect = o.getComponent<RectTransform>();
      auto image = o.getComponent<Image>();
      if (!control(o) || !rect || !image || !image->raycastTarget || inScrollingList(o) || !reachable(o)) return true;
      const Transform& t = o.transform();
      Vec3 c = t.position(), s = t.lossyScale();
      if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f) return true;  // shrunk away
      // A mirrored object has a negative scale; without fabs its left and right would swap and the
      // comparisons would fail. Size 200 at scale -0.01 gives a half width of 1.
      float hw = std::fabs(rect->size.x * s.x) / 2, hh = std::fabs(rect->size.y * s.y) / 2;
      out.push_back({o.name, c.x - hw, c.x + hw, c.y - hh, c.y + hh});
      return true;
    });
  });
  return out;
}

class SceneControlsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneControlsTest, ControlsAreWholeOnScreenAndApart) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  world.loadScene(GetParam());
  world.seconds(2);
  Ref<Camera> cam = Camera::main();
  ASSERT_TRUE(cam);
  Vec3 c = cam->transform().position();
  float hw = cam->viewWidth() / 2, hh = cam->viewHeight() / 2;
  std::vector<Box> boxes = controlsOnShow();
  // With no boxes the loop below would pass without checking anything.
  ASSERT_FALSE(boxes.empty());
  for (const Box& b : boxes) {
    // True when any part is inside the view. For a view from -5 to 5, a box from 4 to 6 goes on to
    // fail the edge check, while one from 5 to 7 is skipped.
    bool inView = b.right > c.x - hw && b.left < c.x + hw && b.top > c.y - hh && b.bottom < c.y + hh;
    if (!inView) continue;  // waiting off screen for its turn
    EXPECT_TRUE(b.left >= c.x - hw && b.right <= c.x + hw && b.bottom >= c.y - hh && b.top <= c.y + hh)
        << b.name << " is cut off at the edge";
    // Both boxes live in the same vector, so comparing addresses tests each pair once and never a
    // box against itself.
    for (const Box& o : boxes)
      if (&o < &b) EXPECT_FALSE(b.overlaps(o, 0.05f)) << b.name << " overlaps " << o.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneControlsTest, ::testing::ValuesIn(scenes_test::kGameScenes));

}  // namespace
