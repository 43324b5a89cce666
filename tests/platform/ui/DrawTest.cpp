// What the canvases draw, read back from the software-rendered frame (1 canvas unit = 1 pixel).
#include <SDL.h>

#include "UiFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"

namespace pf {
namespace {

struct DrawTest : UiFixture {
  SDL_Surface* frame = nullptr;

  void TearDown() override {
    if (frame) SDL_FreeSurface(frame);
    Fonts::setSearch(Fonts::defaultSearch());
  }
  void capture() {
    world.frames(1);
    if (frame) SDL_FreeSurface(frame);
    frame = RenderSystem::current()->capture();
    ASSERT_NE(frame, nullptr);
  }
  // The pixel at canvas point `p` (origin at the centre, y up).
  Color pixel(Vec2 p) const {
    int x = int(640 + p.x), y = int(360 - p.y);
    Uint32 v = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, frame->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  Ref<Text> text(const std::string& content, Vec2 position, Vec2 size) {
    Ref<Text> t;
    world.build([&] { t = createUIObject("Label", canvas, size, position)->addComponent<Text>(content, 60); });
    return t;
  }
};

bool near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST_F(DrawTest, ImagesDrawInTheirRectangleLaterOnesOnTop) {
  image("Back", {0, 0}, {300, 300})->getComponent<Image>()->setColor(Color::hex(0xff0000));
  image("Front", {100, 0}, {100, 100})->getComponent<Image>()->setColor(Color::hex(0x0000ff));
  capture();
  EXPECT_TRUE(near(pixel({-100, 0}), Color::hex(0xff0000)));
  EXPECT_TRUE(near(pixel({100, 0}), Color::hex(0x0000ff)));
  EXPECT_FALSE(near(pixel({200, 0}), Color::hex(0xff0000))) << "nothing outside the rectangle";
}

TEST_F(DrawTest, AFilledImageShowsOnlyItsShare) {
  Ref<Image> bar = image("Progress", {0, 0}, {400, 40})->getComponent<Image>();
  bar->setColor(Color::hex(0x00ff00));
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  capture();
  EXPECT_TRUE(near(pixel({-150, 0}), Color::hex(0x00ff00)));
  EXPECT_FALSE(near(pixel({-50, 0}), Color::hex(0x00ff00)));
}

TEST_F(DrawTest, AViewPortClipsWhatItHolds) {
  Ref<GameObject> view = image("View", {0, 0}, {200, 200});
  view->getComponent<Image>()->raycastTarget = false;
  view->getComponent<RectTransform>()->clipsChildren = true;
  image("Wide", {0, 0}, {600, 100}, view)->getComponent<Image>()->setColor(Color::hex(0x0000ff));
  capture();
  EXPECT_TRUE(near(pixel({90, 0}), Color::hex(0x0000ff)));
  EXPECT_FALSE(near(pixel({150, 0}), Color::hex(0x0000ff)));
}

TEST_F(DrawTest, TextDrawsInsideItsRectangle) {
  text("Hello", {0, 0}, {400, 100});
  capture();
  int dark = 0, outside = 0;
  for (int x = -200; x < 200; x += 2)
    for (int y = -50; y < 50; y += 2) dark += pixel({float(x), float(y)}).r < 0.3f;
  for (int x = 220; x < 400; x += 2) outside += pixel({float(x), 0}).r < 0.3f;
  EXPECT_GT(dark, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(DrawTest, TextWithNoFontFailsClearlyOnceAndDrawsNothing) {
  Fonts::setSearch({{"No Such Family"}, "/nonexistent/NoFont.ttf"});
  text("Hello", {0, 0}, {400, 100});
  size_t errors = Log::errorCount();
  capture();
  capture();
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_TRUE(Log::contains("UI text has no font"));
  EXPECT_TRUE(Log::contains("/nonexistent/NoFont.ttf"));
  EXPECT_FALSE(pixel({0, 0}).r < 0.3f);
}

TEST_F(DrawTest, TheDefaultSearchFindsAFont) { EXPECT_FALSE(Fonts::path().empty()); }

}  // namespace
}  // namespace pf
