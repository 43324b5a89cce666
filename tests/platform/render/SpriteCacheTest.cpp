#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteCache.h"

namespace pf::test {
namespace {

TEST(SpriteCache, ServesAtMostOneStepLargerThanAsked) {
  for (int asked : {1, 8, 9, 50, 80, 720, 1080, 1920, 4096, 10000}) {
    int served = SpriteCache::bucket(asked);
    SCOPED_TRACE(asked);
    EXPECT_GE(served, std::min(asked, 4096));
    EXPECT_LE(served, std::max(8, int(asked * 1.19 + 1)));
    EXPECT_EQ(SpriteCache::bucket(served), served);  // stable: a served size maps to itself
  }
}

TEST(SpriteCache, CachesByFileAndSizeAndKeepsStretchedSpritesSharp) {
  Assets::setRoot(TW_ASSET_DIR);
  SpriteCache cache;
  const auto& wide = cache.get("sprites/demo_truck.svg", 400, 60);  // much flatter than the picture
  ASSERT_TRUE(wide.surface);
  EXPECT_FALSE(wide.placeholder);
  EXPECT_GE(wide.surface->w, 400);
  EXPECT_GE(wide.surface->h, 60);
  EXPECT_EQ(&cache.get("sprites/demo_truck.svg", 395, 58), &wide);  // same step: the same entry
  cache.get("sprites/demo_truck.svg", 100, 60);
  cache.get("sprites/fx_star.svg", 400, 60);
  EXPECT_EQ(cache.size(), 3u);
}

TEST(SpriteCache, UnreadableFilesGiveOnePlaceholderAndOneError) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::clear();
  SpriteCache cache;
  for (int size : {16, 64, 256}) {
    const auto& e = cache.get("sprites/not_there.svg", size, size);
    EXPECT_TRUE(e.placeholder);
    ASSERT_TRUE(e.surface);
  }
  EXPECT_EQ(Log::errorCount(), 1u);
}

// Pixels of a cached picture, to compare after it has been made again.
std::vector<uint32_t> pixelsOf(const SpriteCache::Entry& e) {
  std::vector<uint32_t> out;
  for (int y = 0; y < e.surface->h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(e.surface->pixels) + y * e.surface->pitch);
    out.insert(out.end(), row, row + e.surface->w);
  }
  return out;
}

TEST(SpriteCache, TheLeastRecentlyDrawnMakeRoomButNothingDrawnThisFrame) {
  Assets::setRoot(TW_ASSET_DIR);
  SpriteCache cache;
  // Square pictures: the same bytes each at one size.
  const char* star = "sprites/fx_star.svg";
  const char* circle = "sprites/shape_circle.svg";
  const char* square = "sprites/shape_square.svg";
  cache.beginFrame();
  std::vector<uint32_t> starPixels = pixelsOf(cache.get(star, 64, 64));
  cache.endFrame();
  cache.beginFrame();
  const SDL_Surface* circleSurface = cache.get(circle, 64, 64).surface;
  cache.endFrame();
  cache.setBudget(cache.bytes());  // room for these two only

  cache.beginFrame();
  cache.get(square, 64, 64);  // the star, drawn longest ago, goes
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LE(cache.bytes(), cache.budget());
  EXPECT_EQ(cache.get(circle, 64, 64).surface, circleSurface);
  // A frame that needs more than the budget keeps all it was handed until it ends...
  EXPECT_EQ(pixelsOf(cache.get(star, 64, 64)), starPixels);  // made again, the same
  const SDL_Surface* large = cache.get(star, 256, 256).surface;  // another size counts on its own
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(cache.get(star, 256, 256).surface, large);
  cache.endFrame();
  // ...and gives the excess back at the next.
  cache.beginFrame();
  EXPECT_LE(cache.bytes(), cache.budget());
  EXPECT_GT(cache.peakBytes(), cache.budget());
  cache.endFrame();
}

// Frames drawn once, for a picture: when the budget is short, what was handed out is drawn first
// and then goes, the longest drawn first; a hook that declines keeps the frame's pictures.
TEST(SpriteCache, AFrameDrawnOnceDrawsWhatItWasHandedBeforeThosePicturesGo) {
  Assets::setRoot(TW_ASSET_DIR);
  const char* pictures[] = {"sprites/fx_star.svg", "sprites/shape_circle.svg", "sprites/shape_square.svg"};
  for (bool accepts : {true, false}) {
    SCOPED_TRACE(accepts ? "accepts" : "declines");
    SpriteCache cache;
    cache.beginFrame();
    cache.get(pictures[0], 64, 64);
    cache.setBudget(cache.bytes() * 2);  // room for two of the three
    std::vector<const SDL_Surface*> handed;
    int drawn = 0;  // how many of `handed` the hook has drawn
    cache.setDrawPending([&] {
      if (accepts) drawn = int(handed.size());
      return accepts;
    });
    cache.endFrame();

    cache.beginFrame();
    for (const char* name : pictures) {
      handed.push_back(cache.get(name, 64, 64).surface);
      if (accepts) EXPECT_LE(cache.bytes(), cache.budget());
    }
    EXPECT_EQ(drawn, accepts ? 2 : 0);  // asked once, when the third did not fit
    EXPECT_EQ(cache.size(), accepts ? 2u : 3u);
    EXPECT_EQ(cache.get(pictures[1], 64, 64).surface, handed[1]);  // the star went, the circle stayed
    cache.endFrame();
  }
}

// In a window the next frame draws what this one drew: a frame larger than the budget makes nothing
// again in the next; what a frame leaves out goes after it.
TEST(SpriteCache, InAWindowWhatTheLastFrameDrewStays) {
  Assets::setRoot(TW_ASSET_DIR);
  SpriteCache cache;
  cache.setKeepLastFrame(true);
  const char* star = "sprites/fx_star.svg";
  const char* circle = "sprites/shape_circle.svg";
  cache.beginFrame();
  const SDL_Surface* starSurface = cache.get(star, 64, 64).surface;
  cache.setBudget(cache.bytes());  // room for one
  const SDL_Surface* circleSurface = cache.get(circle, 64, 64).surface;
  cache.endFrame();
  for (int frame = 0; frame < 3; ++frame) {
    cache.beginFrame();
    EXPECT_EQ(cache.get(star, 64, 64).surface, starSurface);
    EXPECT_EQ(cache.get(circle, 64, 64).surface, circleSurface);
    cache.endFrame();
  }
  cache.beginFrame();
  cache.get(star, 64, 64);
  cache.endFrame();
  cache.beginFrame();
  cache.get(star, 64, 64);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(SpriteCache, AfterASceneChangeWhatTheFirstFrameDoesNotDrawIsReleased) {
  Assets::setRoot(TW_ASSET_DIR);
  SpriteCache cache;
  cache.beginFrame();
  cache.get("sprites/shape_circle.svg", 64, 64);
  cache.get("sprites/fx_star.svg", 64, 64);
  cache.endFrame();
  cache.sceneChanged();
  cache.beginFrame();
  const SDL_Surface* kept = cache.get("sprites/fx_star.svg", 64, 64).surface;
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
  cache.beginFrame();
  EXPECT_EQ(cache.get("sprites/fx_star.svg", 64, 64).surface, kept);  // drawn again: kept
  cache.get("sprites/shape_circle.svg", 64, 64);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 2u);  // one frame only: later frames release nothing

  // The next scene's first new picture makes room at once: what that frame has not drawn goes first.
  cache.sceneChanged();
  cache.beginFrame();
  cache.get("sprites/fx_star.svg", 64, 64);
  cache.get("sprites/shape_square.svg", 64, 64);
  EXPECT_EQ(cache.size(), 2u);  // the star drawn again, the square; the circle gone before the square was made
  cache.endFrame();
}

}  // namespace
}  // namespace pf::test
