#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pf::test
