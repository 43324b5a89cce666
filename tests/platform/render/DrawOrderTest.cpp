#include <functional>
#include <limits>

#include "RenderFixture.h"
#include "platform/render/SpriteMask.h"

namespace pf::test {
namespace {

class DrawOrderTest : public BothPaths {
 protected:
  // One case of a table: its objects under a root of their own, gone again with clearCase().
  Ref<GameObject> buildCase(const std::function<void(Ref<GameObject>)>& fill) {
    Ref<GameObject> root;
    world.build([&] {
      root = GameObject::create("Case");
      fill(root);
    });
    return root;
  }
  void clearCase(Ref<GameObject> root) {
    destroy(root);
    world.frames(1);
  }
};

// Sprites stacked at the centre; the colour seen there is the one drawn last.
struct Layer {
  Color color;
  int order;
  float z;
  bool childOfPrevious = false;
};

struct OrderCase {
  const char* name;
  std::vector<Layer> layers;  // in creation order
  Color top;
};

TEST_P(DrawOrderTest, SortingOrderThenDistanceThenHierarchy) {
  const OrderCase cases[] = {
      {"higher sorting order wins", {{kRed, 2, 0}, {kGreen, 1, 0}}, kRed},
      {"sorting order beats nearness", {{kRed, 1, 5}, {kGreen, 0, -5}}, kRed},
      {"same order: nearer the camera wins", {{kRed, 0, -1}, {kGreen, 0, 3}}, kRed},
      {"same order and depth: later in hierarchy wins", {{kRed, 0, 0}, {kGreen, 0, 0}}, kGreen},
      {"a child is drawn after its parent", {{kRed, 0, 0}, {kGreen, 0, 0, true}, {kBlue, 0, 0}}, kBlue},
  };
  world.build([&] { makeCamera(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> root = buildCase([&](Ref<GameObject> holder) {
      Ref<GameObject> previous;
      for (const Layer& l : c.layers) {
        auto parent = l.childOfPrevious ? previous : holder;
        previous = makeSprite("Layer", {0, 0, l.z}, {4, 4}, l.color, l.order, "sprites/shape_square.svg", parent)
                       ->gameObjectRef();
      }
    });
    EXPECT_TRUE(capture().at(50, 50).near(c.top));
    clearCase(root);
  }
}

TEST_P(DrawOrderTest, OverlaysDrawAfterTheWorldInTheirOrder) {
  std::vector<int> calls;
  world.build([&] {
    makeCamera();
    makeSprite("OnTop", {0, 0, 0}, {10, 10}, kRed, 1000);
  });
  render().addOverlay([&](DrawContext& ctx) {
    calls.push_back(2);
    ctx.fillRect(PixelRect{40, 40, 20, 20}, kBlue);
  }, 5);
  int first = render().addOverlay([&](DrawContext& ctx) {
    calls.push_back(1);
    ctx.fillRect(Vec3{0, 0, 0}, {4, 4}, kGreen);  // world units: pixels 30..70
  }, 1);
  Frame f = capture();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(f.at(50, 50).near(kBlue));
  EXPECT_TRUE(f.at(33, 33).near(kGreen));
  EXPECT_TRUE(f.at(10, 10).near(kRed));

  render().removeOverlay(first);
  Frame g = capture();
  EXPECT_TRUE(g.at(33, 33).near(kRed));
}

TEST_P(DrawOrderTest, HiddenAndDisabledSpritesAreNotDrawn) {
  Ref<SpriteRenderer> hidden, disabled;
  world.build([&] {
    makeCamera();
    hidden = makeSprite("Hidden", {-2, 0, 0}, {2, 2}, kRed);
    disabled = makeSprite("Disabled", {2, 0, 0}, {2, 2}, kRed);
  });
  hidden->gameObject().setActive(false);
  disabled->setEnabled(false);
  Frame f = capture();
  EXPECT_TRUE(f.at(30, 50).near(kSky));
  EXPECT_TRUE(f.at(70, 50).near(kSky));
}

TEST_P(DrawOrderTest, FlipTintAndAlphaApply) {
  // Half of the truck picture is the red cab (right); flipped, it is on the left.
  Ref<SpriteRenderer> truck;
  world.build([&] {
    makeCamera();
    truck = makeSprite("Truck", {0, 0, 0}, {10, 6}, Color::white(), 0, "sprites/demo_truck.svg");
  });
  auto cabRed = [](Pixel p) { return p.r > 200 && p.g < 100; };
  EXPECT_TRUE(cabRed(capture().at(75, 52)));
  truck->flipX = true;
  EXPECT_TRUE(cabRed(capture().at(24, 52)));

  truck->sprite = "sprites/shape_square.svg";
  truck->setColor({0, 0, 1, 0.5f});
  Pixel p = capture().at(50, 50);
  // Half blue over the sky.
  EXPECT_NEAR(p.r, 0x8f / 2, 4);
  EXPECT_NEAR(p.b, (0xf4 + 255) / 2, 4);
}

TEST_P(DrawOrderTest, SpritesFlungFarOrToNoNumberDrawNothingAndTheRestStillDraws) {
  float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  world.build([&] {
    makeCamera();
    makeSprite("Kept", {0, 0, 0}, {4, 4}, kRed);
    makeSprite("NoNumber", {nan, 0, 0}, {2, 2}, kGreen, 1);
    makeSprite("Far", {1e30f, -1e30f, 0}, {2, 2}, kGreen, 1);
    makeSprite("Huge", {0, 0, 0}, {1e30f, 1e30f}, kGreen, 1);
    makeSprite("Endless", {0, 0, 0}, {2, 2}, kGreen, 1)->transform().setLocalScale({inf, inf, 1});
    makeSprite("Turned", {0, 0, 0}, {2, 2}, kGreen, 1)->transform().setLocalEulerAngles({0, 0, nan});
  });
  Frame f = capture();
  EXPECT_TRUE(f.at(50, 50).near(kRed));
  EXPECT_TRUE(f.at(5, 5).near(kSky));
}

// An opaque picture over the whole view hides what is drawn before it: that is not rasterised at
// all, while anything that lets a pixel of it show keeps it drawn.
struct CoverCase {
  const char* name;
  Vec2 size;
  float degrees;
  Color tint;
  const char* sprite;
  bool hides;
};

TEST_P(DrawOrderTest, WhatAnOpaquePictureOverTheWholeViewHidesIsNotRasterised) {
  const CoverCase cases[] = {
      {"opaque, over the whole view", {10, 10}, 0, kBlue, "sprites/shape_square.svg", true},
      {"larger than the view", {30, 12}, 0, kBlue, "sprites/shape_square.svg", true},
      {"a pixel row short", {10, 9.8f}, 0, kBlue, "sprites/shape_square.svg", false},
      {"half transparent", {10, 10}, 0, {0, 0, 1, 0.5f}, "sprites/shape_square.svg", false},
      {"turned", {30, 30}, 10, kBlue, "sprites/shape_square.svg", false},
      {"a picture with transparent pixels", {30, 30}, 0, kBlue, "sprites/shape_circle.svg", false},
  };
  world.build([&] { makeCamera(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> root = buildCase([&](Ref<GameObject> holder) {
      makeSprite("Under", {0, 0, 0}, {2, 2}, kRed, 0, "sprites/fx_star.svg", holder);
      makeSprite("Cover", {0, 0, 0}, c.size, c.tint, 1, c.sprite, holder)->transform().setLocalEulerAngles({0, 0, c.degrees});
      makeSprite("Over", {4, 4, 0}, {1, 1}, kGreen, 2, "sprites/shape_square.svg", holder);
    });
    render().sprites().clear();
    Frame f = capture();
    EXPECT_EQ(render().sprites().size(), c.hides ? 2u : 3u);
    EXPECT_TRUE(f.at(90, 10).near(kGreen));  // drawn over the cover
    if (c.hides) EXPECT_TRUE(f.at(50, 50).near(kBlue));
    clearCase(root);
  }
}

// A frame with no room for its pictures lets each go once drawn (offscreen) or keeps them (through a
// renderer); either way it shows what a frame with room shows, masked sprites and overlays included.
// (Each file at sizes far apart: a picture scaled from a larger one held at the time differs a little.)
TEST_P(DrawOrderTest, AFrameWithoutRoomForItsPicturesDrawsTheSame) {
  world.build([&] {
    makeCamera();
    makeSprite("Back", {0, 0, 0}, {9, 9}, kBlue, 0, "sprites/shape_circle.svg");
    makeSprite("Star", {-1, 1, 0}, {5, 5}, {1, 0, 0, 0.6f}, 1, "sprites/fx_star.svg");
    auto dent = makeSprite("Masked", {1, -1, 0}, {5, 5}, kGreen, 2, "sprites/shape_square.svg");
    dent->maskInteraction = MaskInteraction::VisibleInsideMask;
    GameObject::create("Mask")->addComponent<SpriteMask>("sprites/shape_circle.svg", Vec2{3, 3});
    makeSprite("Top", {2, 2, 0}, {3, 3}, {1, 1, 0, 0.5f}, 3, "sprites/demo_truck.svg");
  });
  render().addOverlay([](DrawContext& ctx) { ctx.drawSprite("sprites/fx_star.svg", {-3, -3, 0}, {2, 2}); });
  render().sprites().clear();
  Frame roomy = capture();
  render().sprites().setBudget(0);
  Frame tight = capture();
  EXPECT_LE(render().sprites().size(), GetParam() ? 6u : 1u);  // offscreen: only the last one drawn is left
  int wrong = 0;
  for (int y = 0; y < roomy.height(); ++y)
    for (int x = 0; x < roomy.width(); ++x) {
      Pixel a = roomy.at(x, y), b = tight.at(x, y);
      wrong += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(wrong, 0);
}

// Large offscreen frames are drawn in bands on several threads: no seam may show where they meet,
// not even under a half-transparent sprite that would show a band drawn twice.
class BandTest : public RenderFixture {};

TEST_F(BandTest, ALargeFrameHasNoSeams) {
  render().setOutputSize(1280, 720);
  world.build([&] {
    makeCamera(16.0f / 9);
    makeSprite("Veil", {0, 0, 0}, {20, 12}, {0, 0, 1, 0.5f});
    makeSprite("Turned", {0, 0, 0}, {3, 3}, kRed)->transform().setLocalEulerAngles({0, 0, 30});
  });
  Frame f = capture();
  Pixel veil = f.at(5, 5);
  int odd = 0;
  for (int y = 0; y < 720; ++y)
    for (int x : {5, 640 - 200, 1275}) {
      Pixel p = f.at(x, y);
      if (p.r != veil.r || p.g != veil.g || p.b != veil.b) ++odd;
    }
  EXPECT_EQ(odd, 0);
  EXPECT_TRUE(f.at(640, 360).near(kRed));
}

INSTANTIATE_TEST_SUITE_P(Paths, DrawOrderTest, ::testing::Bool(), pathName);

}  // namespace
}  // namespace pf::test
