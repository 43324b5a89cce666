#include "RenderFixture.h"

namespace pf::test {
namespace {

struct LetterboxCase {
  int w, h;
  float aspect;
  PixelRect expected;
};

TEST(Letterbox, KeepsTheAspectAndCentresTheBars) {
  const LetterboxCase cases[] = {
      {1280, 720, 16.0f / 9, {0, 0, 1280, 720}},          // same shape: no bars
      {1000, 1000, 16.0f / 9, {0, 218.75f, 1000, 562.5f}},  // square window: bars above and below
      {2000, 720, 16.0f / 9, {360, 0, 1280, 720}},         // wide window: bars left and right
      {900, 506, 1.7777778f, {0.22f, 0, 899.55f, 506}},      // the smallest setting, nearly exact
  };
  for (const auto& c : cases) {
    PixelRect r = letterbox(c.w, c.h, c.aspect);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(r.x, c.expected.x, 0.5f);
    EXPECT_NEAR(r.y, c.expected.y, 0.5f);
    EXPECT_NEAR(r.w, c.expected.w, 0.5f);
    EXPECT_NEAR(r.h, c.expected.h, 0.5f);
  }
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ScreenAndWorldConvertBothWaysThroughTheLetterboxedView) {
  render().setOutputSize(1000, 1000);
  Ref<Camera> cam;
  world.build([&] { cam = makeCamera(16.0f / 9, 5, {3, 1}); });
  // The view is 1000 x 562.5 pixels starting at y = 218.75 and shows 17.78 x 10 units around (3, 1).
  struct Case {
    Vec2 screen;
    Vec2 world;
  } cases[] = {
      {{500, 500}, {3, 1}},
      {{0, 218.75f}, {3 - 8.8889f, 6}},
      {{1000, 781.25f}, {3 + 8.8889f, -4}},
      {{500, 100}, {3, 1 + (500 - 100) / 56.25f}},  // in the top bar: above the view
  };
  for (const auto& c : cases) {
    Vec3 w = cam->screenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = cam->worldToScreen({c.world.x, c.world.y, 7});
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST_F(CameraTest, AspectAndSizeChangeTheView) {
  render().setOutputSize(1280, 720);
  Ref<Camera> cam;
  world.build([&] { cam = makeCamera(1.7777778f, 6.4f); });
  EXPECT_NEAR(cam->viewHeight(), 12.8f, 1e-5);
  EXPECT_NEAR(cam->screenToWorld({1280, 0}).x, 6.4f * 1.7777778f, 1e-3);
  cam->aspect = 1;  // a square view in a wide output: bars left and right
  EXPECT_NEAR(cam->pixelRect().x, 280, 1e-3);
  EXPECT_NEAR(cam->screenToWorld({280, 720}).x, -6.4f, 1e-3);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
  Ref<Camera> other, tagged;
  world.build([&] {
    other = GameObject::create("Other")->addComponent<Camera>();
    tagged = makeCamera();
  });
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject().setActive(false);
  EXPECT_FALSE(Camera::main());
}

TEST_F(CameraTest, BarsAreBlackAndTheViewShowsTheBackground) {
  render().setOutputSize(100, 50);  // a square camera in a 2:1 output: 25 px bars each side
  world.build([&] { makeCamera(1); });
  Frame f = capture();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f.at(10, 25).near(Color::black()));
  EXPECT_TRUE(f.at(90, 25).near(Color::black()));
  EXPECT_TRUE(f.at(50, 25).near(kSky));
  EXPECT_TRUE(f.at(26, 1).near(kSky));
}

}  // namespace
}  // namespace pf::test
