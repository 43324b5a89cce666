// The canvases' draw order is kept between frames; every change to the hierarchy must still show.
#include <string>
#include <vector>

#include "UiFixture.h"

namespace pf {
namespace {

struct CanvasOrderTest : UiFixture {
  static std::vector<std::string> order() {
    std::vector<std::string> names;
    // "Canvas" in the expected lists is the canvas that comes with `UiFixture`; this helper reads
    // names in draw order, back to front.
    for (const Ref<Canvas>& c : Canvas::inDrawOrder()) names.push_back(c->gameObject().name);
    return names;
  }
  Ref<GameObject> makeCanvas(const std::string& name, int sortingOrder) {
    Ref<GameObject> obj;
    world.build([&] { obj = createCanvas(name, RenderMode::Overlay, sortingOrder); });
    return obj;
  }
  using Names = std::vector<std::string>;
};

TEST_F(CanvasOrderTest, TheDrawOrderFollowsEveryChangeToTheHierarchy) {
  Ref<GameObject> top = makeCanvas("Top", 1);
  EXPECT_EQ(order(), (Names{"Canvas", "Top"}));

  top->getComponent<Canvas>()->sortingOrder = -1;  // a plain field: no change to the hierarchy
  EXPECT_EQ(order(), (Names{"Top", "Canvas"}));

  top->setActive(false);
  EXPECT_EQ(order(), (Names{"Canvas"}));
  top->setActive(true);
  // Top is active again but the fixture's canvas is now disabled, so the two ways of leaving the
  // order are tested separately.
  canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(order(), (Names{"Top"}));
  canvas->getComponent<Canvas>()->setEnabled(true);

  // Third's order of 0 puts it above Top at -1, and it is expected after the fixture's canvas,
  // which was made earlier.
  Ref<GameObject> third = makeCanvas("Third", 0);
  EXPECT_EQ(order(), (Names{"Top", "Canvas", "Third"}));
  destroy(third);
  world.frames(1);
  EXPECT_EQ(order(), (Names{"Top", "Canvas"}));

  Ref<GameObject> hidden;
  world.build([&] { hidden = GameObject::create("Hidden"); });
  hidden->setActive(false);
  // Top itself stays active here; it must drop out solely because its new parent is inactive.
  top->setParent(hidden);
  EXPECT_EQ(order(), (Names{"Canvas"}));
}

TEST_F(CanvasOrderTest, APressReachesAButtonOnACanvasMadeAfterThePreviousPress) {
  int below = 0, above = 0;
  button("Below", {0, 0}, &below);
  // This tap comes before the second canvas exists, so an order kept from it would lack Top. Both
  // buttons share one point, and `below` staying at 1 shows that the second tap went to the new
  // canvas alone.
  world.tap(at({0, 0}));
  Ref<GameObject> top = makeCanvas("Top", 1);
  button("Above", {0, 0}, &above, top);
  world.tap(at({0, 0}));
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

}  // namespace
}  // namespace pf
