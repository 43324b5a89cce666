// A window whose renderer draws in software shows frames drawn offscreen as one picture: it must
// show exactly what a capture of the frame holds.
#include "RenderFixture.h"

namespace pf::test {
namespace {

class ShownOffscreenTest : public RenderFixture {
 protected:
  ~ShownOffscreenTest() override {
    render().useRenderer(nullptr, 100, 100);  // its textures go before the renderer does
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(window_);
  }
  SDL_Surface* window_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(window_);
};

TEST_F(ShownOffscreenTest, TheWindowShowsWhatTheFrameHolds) {
  ASSERT_TRUE(renderer_);
  render().useRenderer(renderer_, 100, 100, /*showOffscreen=*/true);
  for (float aspect : {1.0f, 16.0f / 9}) {  // filling the window, and with black bars
    SCOPED_TRACE(aspect);
    world.build([&] {
      makeCamera(aspect);
      makeSprite("Red", {-2, 1, 0}, {3, 2}, kRed);
      makeSprite("Star", {1, -1, 0}, {4, 4}, Color{0, 0, 1, 0.5f}, 1, "sprites/fx_star.svg");
    });
    Frame frame = capture();
    render().render();
    Frame shown(SDL_DuplicateSurface(window_));
    ASSERT_TRUE(frame && shown);
    long differing = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        Pixel a = shown.at(x, y), b = frame.at(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(shown.at(40, 44).near(kRed));
    for (auto& root : world.engine().roots()) destroy(Ref<GameObject>(root.get()));
    world.frames(1);
  }
}

}  // namespace
}  // namespace pf::test
