#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "platform/render/Assets.h"
#include "platform/render/SvgRaster.h"

namespace pf::test {
namespace {

// The picture SDL_image makes of the whole file at once, as ARGB8888.
SDL_Surface* wholeAtOnce(const std::string& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return asArgb(s);
}

struct Difference {
  int pixels = 0, largest = 0;
};

Difference differenceOf(const SDL_Surface* a, const SDL_Surface* b) {
  Difference d;
  for (int y = 0; y < a->h; ++y) {
    auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
    auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      int most = 0;
      for (int shift : {0, 8, 16, 24}) most = std::max(most, std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff)));
      if (most) ++d.pixels;
      d.largest = std::max(d.largest, most);
    }
  }
  return d;
}

TEST(SvgRaster, LargePicturesInBandsLookLikeTheWholeFileAtOnce) {
  struct Case {
    const char* sprite;
    int w, h;
  } cases[] = {
      {"sprites/game/bg_title.svg", 2048, 1218},
      {"sprites/game/band.svg", 2048, 546},
      {"sprites/game/panel.svg", 862, 604},
      {"sprites/game/bg_desert.svg", 2048, 1218},
  };
  Assets::setRoot(TW_ASSET_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    std::string file = Assets::path(c.sprite);
    SDL_Surface* banded = rasteriseSvgFile(file, c.w, c.h);
    SDL_Surface* whole = wholeAtOnce(file, c.w, c.h);
    ASSERT_TRUE(banded && whole);
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    Difference d = differenceOf(banded, whole);
    // The rasteriser steps each edge from where it starts: one that enters a band from above lands up
    // to a third of a pixel from where the whole picture's stepping put it. Nothing else may differ.
    EXPECT_LT(d.pixels, banded->w * banded->h / 500);
    EXPECT_LE(d.largest, 96);
    SDL_FreeSurface(banded);
    SDL_FreeSurface(whole);
  }
}

// Only a root element with a plain size and a view box of that size at that scale is banded.
TEST(SvgRaster, BandsOnlyFilesWithAPlainFrameAndNarrowItsViewBox) {
  struct Case {
    const char* root;
    bool plain;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">)", true},
      {R"(<svg width="600" height="160" viewBox="10,20, 600 160">)", true},
      {R"(<svg width="600px" height="160" viewBox="0 0 600 160">)", false},
      {R"(<svg width="600" height="160">)", false},
      {R"(<svg width="600" height="160" viewBox="0 0 300 80">)", false},
      {R"(<svg width="600" height="160" viewBox="0 0 600 160" preserveAspectRatio="none">)", false},
      {R"(<svg viewBox="0 0 600 160">)", false},
      {R"(<svg width="600" height="160" viewBox="0 0 600">)", false},
      {R"(<rect width="600" height="160"/>)", false},
      {R"(<!-- <svg width="600" height="160" viewBox="0 0 600 160"> --><svg width="60" height="16">)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    std::string svg = std::string(c.root) + "<rect width=\"5\" height=\"5\"/></svg>";
    SvgFrame frame;
    ASSERT_EQ(plainFrameOf(svg, frame), c.plain);
    if (!c.plain) continue;
    std::string band = bandOf(svg, frame, frame.y + 40.5f, 30.25f);
    SvgFrame narrowed;
    ASSERT_TRUE(plainFrameOf(band, narrowed)) << band;
    EXPECT_EQ(narrowed.x, frame.x);
    EXPECT_EQ(narrowed.y, frame.y + 40.5f);
    EXPECT_EQ(narrowed.width, frame.width);
    EXPECT_EQ(narrowed.height, 30.25f);
    EXPECT_NE(band.find("<rect width=\"5\" height=\"5\"/>"), std::string::npos);  // the rest as it was
  }
}

// A file that holds no picture gives no surface and an error that says why (the test build's leak
// check also holds SDL_image to keeping nothing of it).
TEST(SvgRaster, FilesWithoutAPictureAreRefusedSayingWhy) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file at all
    const char* reason;
  } cases[] = {
      {"missing.svg", nullptr, "No such file"},
      {"empty.svg", "", "empty"},
      {"text.svg", "hello, not a picture\n", "no <svg> element"},
      {"binary.svg", "\x89PNG\r\n\x1a\n\x01\x02\xff", "no <svg> element"},
  };
  test_support::TempDir dir("svg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes) test_support::writeFile(dir / c.name, c.bytes);
    SDL_ClearError();
    EXPECT_EQ(rasteriseSvgFile((dir / c.name).string(), 64, 64), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find(c.reason), std::string::npos) << SDL_GetError();
  }
}

}  // namespace
}  // namespace pf::test
