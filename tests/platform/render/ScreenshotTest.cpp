/*
 * Writes frames to disk or captures them and checks their pixels, for scenes whose sprite files
 * exist and for one whose file does not. Each drawing test builds its scene through the fixture's
 * world, then either has the renderer write a PNG and reads it back with SDL_image, or inspects
 * captured frames directly. The log is shared, so the tests that look for messages clear it first.
 */
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "RenderFixture.h"
#include "platform/core/Log.h"

namespace pf::test {
namespace {

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, WritesAPngOfTheOutputSizeShowingTheScene) {
  render().setOutputSize(320, 180);
  world.build([&] {
    makeCamera(16.0f / 9);
    makeSprite("Truck", {0, 0, 0}, {8, 5}, Color::white(), 0, "sprites/demo_truck.svg");
  });
  auto path = std::filesystem::temp_directory_path() / "tw_render_screenshot.png";
  // A file left by an earlier run could be loaded below and hide that nothing new was written.
  std::filesystem::remove(path);
  ASSERT_TRUE(render().screenshot(path.string()));

  SDL_Surface* png = IMG_Load(path.string().c_str());
  ASSERT_TRUE(png);
  Frame f(SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(png);
  EXPECT_EQ(f.width(), 320);
  EXPECT_EQ(f.height(), 180);
  std::set<uint32_t> colours;
  // Every fourth pixel both ways gives 80 x 45 = 3600 samples, plenty to tell a picture from a
  // flat fill.
  for (int y = 0; y < f.height(); y += 4)
    for (int x = 0; x < f.width(); x += 4) {
      Pixel p = f.at(x, y);
      colours.insert(uint32_t(p.r << 16 | p.g << 8 | p.b));
    }
  EXPECT_GT(colours.size(), 4u);
  std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAnError) {
  Log::clear();
  EXPECT_FALSE(render().screenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(Log::contains("cannot write the screenshot"));
}

TEST_F(ScreenshotTest, AMissingSpriteLogsOnceAndDrawsAPlaceholder) {
  Log::clear();
  world.build([&] {
    makeCamera();
    makeSprite("Lost", {0, 0, 0}, {6, 6}, Color::white(), 0, "sprites/no_such_sprite.svg");
    makeSprite("AlsoLost", {0, 0, 0}, {3, 3}, Color::white(), 0, "sprites/no_such_sprite.svg");
  });
  Frame f = capture();
  // Two sprites naming one file, drawn in two frames, give several chances to log; the count must
  // still be one.
  Frame again = capture();
  EXPECT_EQ(Log::errorCount(), 1u);
  EXPECT_TRUE(Log::contains("no_such_sprite.svg"));
  // Magenta or white squares where the sprite should be, not the background.
  Pixel p = f.at(25, 25);
  EXPECT_TRUE(p.near(Color::hex(0xff00ff)) || p.near(Color::white()));
  EXPECT_FALSE(again.at(50, 50).near(kSky));
}

}  // namespace
}  // namespace pf::test
