// Every registered scene in turn, as a play-through draws them: the sprite cache stays within its
// budget, and a scene's pictures come back the same after the cache has let them go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Assets.h"
#include "platform/render/RenderSystem.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

using Frame = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kPictures = 3;        // per scene, as it settles
constexpr int kFramesBetween = 30;  // half a second

Frame capture(RenderSystem& render) { return Frame(render.capture(), &SDL_FreeSurface); }

// The number of pixels that differ.
long differences(const SDL_Surface& a, const SDL_Surface& b) {
  long count = 0;
  for (int y = 0; y < a.h; ++y) {
    auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.pixels) + y * a.pitch);
    auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) count += ra[x] != rb[x];
  }
  return count;
}

TEST(SceneSprites, EveryScenePlaysWithinTheCacheBudgetAndRedrawsTheSameAfterEviction) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  RenderSystem& render = *world.engine().system<RenderSystem>();
  render.setOutputSize(1920, 1080);  // the game's default: the largest pictures
  SpriteCache& cache = render.sprites();
  const size_t budget = cache.budget();

  for (const std::string& scene : SceneManager::sceneNames()) {
    SCOPED_TRACE(scene);
    world.loadScene(scene);
    for (int i = 0; i < kPictures; ++i) {
      world.frames(kFramesBetween);
      capture(render);
      EXPECT_LE(cache.bytes(), budget);
    }

    // Drawn from pictures all made afresh, then from pictures made again after all were let go
    // between frames.
    cache.clear();
    Frame fresh = capture(render);
    cache.setBudget(0);
    cache.beginFrame();
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
    cache.setBudget(budget);
    Frame again = capture(render);
    ASSERT_TRUE(fresh && again);
    EXPECT_GT(cache.size(), 0u);
    EXPECT_EQ(differences(*fresh, *again), 0);

    // With no room at all each picture goes as soon as it is drawn; the frame comes out the same
    // each time. (A picture is made for the first size asked of its step, or scaled from a larger
    // one: which pictures are held when one is made may move a few of its pixels.)
    cache.setBudget(0);
    Frame tight = capture(render);
    Frame tightAgain = capture(render);
    cache.setBudget(budget);
    ASSERT_TRUE(tight && tightAgain);
    EXPECT_LE(cache.size(), 1u);
    EXPECT_EQ(differences(*tight, *tightAgain), 0);
  }
  EXPECT_LE(cache.peakBytes(), budget);
}

}  // namespace
