// What the canvases draw, read back from the software-rendered frame (1 canvas unit = 1 pixel), both
// straight into the offscreen frame and through an SDL renderer as a window draws.
#include <SDL.h>

#include "UiFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"

namespace pf {
namespace {

// The parameter picks the drawing path: false leaves the offscreen one in place, true draws
// through an SDL software renderer. The fixture owns all three pointers; `renderer` and `target`
// stay null offscreen, and `frame` holds the latest capture until the next one replaces it.
struct DrawTest : UiFixture, ::testing::WithParamInterface<bool> {
  SDL_Surface* frame = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    if (!GetParam()) return;
    target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    RenderSystem::current()->useRenderer(renderer, 1280, 720);
  }
  void TearDown() override {
    if (frame) SDL_FreeSurface(frame);
    // The missing-font test changes this search for the whole process. Restoring it before the
    // early return below covers both drawing paths, so later tests find a font again.
    Fonts::setSearch(Fonts::defaultSearch());
    if (!renderer) return;
    RenderSystem::current()->useRenderer(nullptr, 1280, 720);  // its textures go before the renderer does
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  // Returns void because gtest's `ASSERT_` macros leave the function with a plain return. The
  // previous frame is freed first, so a test may capture as often as it likes.
  void capture() {
    world.frames(1);
    if (frame) SDL_FreeSurface(frame);
    frame = RenderSystem::current()->capture();
    ASSERT_NE(frame, nullptr);
  }
  // The pixel at canvas point `p` (origin at the centre, y up).
  Color pixel(Vec2 p) const {
    // Moves the origin to the top left corner and flips y: canvas point (100, 0) becomes pixel
    // (740, 360), and (0, -150) becomes (640, 510).
    int x = int(640 + p.x), y = int(360 - p.y);
    // `pitch` counts bytes per row, so dividing by 4 gives the row offset in 32-bit pixels. With a
    // pitch of 5120, pixel (740, 360) is element 360 * 1280 + 740 = 461540.
    Uint32 v = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, frame->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Looks at red alone, so pure blue would count as dark too; the tests that use it draw nothing
  // but text.
  bool dark(Vec2 p) const { return pixel(p).r < 0.3f; }
  Ref<Text> text(const std::string& content, Vec2 position, Vec2 size) {
    Ref<Text> t;
    world.build([&] { t = createUIObject("Label", canvas, size, position)->addComponent<Text>(content, 60); });
    return t;
  }
};

bool near(Color a, Color b) {
  // A tolerance of 0.02 allows about 5 steps out of 255 per channel, which absorbs rounding. Alpha
  // is not compared.
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST_P(DrawTest, ImagesDrawInTheirRectangleLaterOnesOnTop) {
  image("Back", {0, 0}, {300, 300})->getComponent<Image>()->setColor(Color::hex(0xff0000));
  // Back covers x -150..150 and Front 50..150, so x = 100 lies in both and must show the later
  // image, -100 lies in Back alone, and 200 in neither.
  image("Front", {100, 0}, {100, 100})->getComponent<Image>()->setColor(Color::hex(0x0000ff));
  capture();
  EXPECT_TRUE(near(pixel({-100, 0}), Color::hex(0xff0000)));
  EXPECT_TRUE(near(pixel({100, 0}), Color::hex(0x0000ff)));
  EXPECT_FALSE(near(pixel({200, 0}), Color::hex(0xff0000))) << "nothing outside the rectangle";
}

TEST_P(DrawTest, AFilledImageShowsOnlyItsShare) {
  // A 400 x 400 square sprite filled a quarter: from the left, or from the bottom.
  struct Case {
    FillMethod method;
    Vec2 shown, hidden;
  } cases[] = {{FillMethod::Horizontal, {-150, 0}, {-50, 0}}, {FillMethod::Vertical, {0, -150}, {0, -50}}};
  // The full square runs from -200 to 200, so a quarter of it is the 100 units from -200 to -100.
  // The shown point at -150 is inside that share; the hidden one at -50 is inside the rectangle
  // but past the fill.
  for (const Case& c : cases) {
    Ref<GameObject> obj = image("Progress", {0, 0}, {400, 400});
    Ref<Image> bar = obj->getComponent<Image>();
    bar->sprite = "sprites/shape_square.svg";
    bar->setColor(Color::hex(0x00ff00));
    bar->fillMethod = c.method;
    bar->fillAmount = 0.25f;
    capture();
    EXPECT_TRUE(near(pixel(c.shown), Color::hex(0x00ff00))) << int(c.method);
    EXPECT_FALSE(near(pixel(c.hidden), Color::hex(0x00ff00))) << int(c.method);
    destroy(obj);
  }
}

TEST_P(DrawTest, AViewPortClipsWhatItHolds) {
  Ref<GameObject> view = image("View", {0, 0}, {200, 200});
  view->getComponent<Image>()->raycastTarget = false;
  view->getComponent<RectTransform>()->clipsChildren = true;
  // Wide reaches from -300 to 300 but its parent only from -100 to 100, so 90 must be blue while
  // 150, still within Wide, must be cut off.
  Ref<Image> wide = image("Wide", {0, 0}, {600, 100}, view)->getComponent<Image>();
  wide->setColor(Color::hex(0x0000ff));
  for (const char* sprite : {"", "sprites/shape_square.svg"}) {  // a plain rectangle, then a picture
    wide->sprite = sprite;
    capture();
    EXPECT_TRUE(near(pixel({90, 0}), Color::hex(0x0000ff))) << sprite;
    EXPECT_FALSE(near(pixel({150, 0}), Color::hex(0x0000ff))) << sprite;
  }
}

TEST_P(DrawTest, TextDrawsInsideItsRectangle) {
  text("Hello", {0, 0}, {400, 100});
  capture();
  int inside = 0, outside = 0;
  for (int x = -200; x < 200; x += 2)
    for (int y = -50; y < 50; y += 2) inside += dark({float(x), float(y)});
  // Sampling starts 20 units past the right edge at 200 and follows the middle line, where
  // overflowing letters would show.
  for (int x = 220; x < 400; x += 2) outside += dark({float(x), 0});
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_P(DrawTest, ChangedTextShowsTheNewText) {
  // "VVVV" is wide at the top and "AAAA" at the bottom: the frame must show the picture of the text now.
  auto topHeavy = [&] {
    // The bounds start crossed so that the first dark pixel sets both. Since y points up,
    // `firstRow` ends as the lowest dark row and `lastRow` as the highest.
    int firstRow = 50, lastRow = -50;
    for (int y = -50; y < 50; ++y)
      for (int x = -200; x < 200; x += 2)
        if (dark({float(x), float(y)})) firstRow = std::min(firstRow, y), lastRow = std::max(lastRow, y);
    // Compares the ink in the top and bottom thirds of the letters. For dark rows -20 to 22,
    // `third` is 14, so rows 22 down to 9 are weighed against -20 up to -7. With no dark pixel
    // `third` is negative, neither loop counts anything and the result is false.
    int third = (lastRow - firstRow) / 3, top = 0, bottom = 0;
    for (int x = -200; x < 200; ++x)
      for (int d = 0; d < third; ++d) top += dark({float(x), float(lastRow - d)}), bottom += dark({float(x), float(firstRow + d)});
    return top > bottom;
  };
  Ref<Text> label = text("VVVV", {0, 0}, {400, 100});
  // Going back to "VVVV" also checks that a text shown earlier is drawn again after another has
  // replaced it.
  for (const char* shown : {"VVVV", "AAAA", "VVVV"}) {
    label->text = shown;
    capture();
    EXPECT_EQ(topHeavy(), shown[0] == 'V') << shown;
  }
}

TEST_P(DrawTest, TextWithNoFontFailsClearlyOnceAndDrawsNothing) {
  Fonts::setSearch({{"No Such Family"}, "/nonexistent/NoFont.ttf"});
  text("Hello", {0, 0}, {400, 100});
  size_t errors = Log::errorCount();
  // Two captures with a single new error show that the failure is not logged again on each frame.
  capture();
  capture();
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_TRUE(Log::contains("UI text has no font"));
  EXPECT_TRUE(Log::contains("/nonexistent/NoFont.ttf"));
  EXPECT_FALSE(dark({0, 0}));
}

TEST(Fonts, TheDefaultSearchFindsAFont) { EXPECT_FALSE(Fonts::path().empty()); }

// `Bool()` yields false and true, so each `TEST_P` above runs once per drawing path, under the
// names Offscreen and SdlRenderer.
INSTANTIATE_TEST_SUITE_P(Paths, DrawTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SdlRenderer" : "Offscreen"; });

}  // namespace
}  // namespace pf
