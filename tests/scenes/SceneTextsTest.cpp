// The texts of the scenes on the way from the title page to the driving levels fit their boxes, so
// that none runs over a title or a button beside it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Assets.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

// The height of `t` wrapped to its box's width, in the box's units. Texts in boxes measured in world
// units (the vehicle cards' prices) are measured at a size a font renders well.
float wrappedHeight(const Text& t, float boxWidth) {
  float pixels = std::max(1.0f, 40 / t.fontSize);
  TTF_Font* font = Fonts::get(int(std::lround(t.fontSize * pixels)));
  if (!font) return 0;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  Uint32(std::lround(boxWidth * pixels)));
  float h = s ? float(s->h) / pixels : 0;
  SDL_FreeSurface(s);
  return h;
}

class SceneTextsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneTextsTest, EveryTextFitsItsBox) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  world.loadScene(GetParam());
  world.frames(2);
  ASSERT_NE(Fonts::get(40), nullptr) << "no font to measure with";
  GameObject::forEachRoot([](const GameObject& root) {
    for (const Ref<Text>& t : root.getComponentsInChildren<Text>(true)) {
      Ref<RectTransform> box = t->rect();
      if (!box || t->text.empty()) continue;
      // A line's height includes the font's gap above and below its letters: allow one line's slack.
      EXPECT_LE(wrappedHeight(*t, box->size.x), box->size.y + t->fontSize * 0.5f)
          << t->gameObject().name << ": \"" << t->text << "\" in a box " << box->size.x << " x " << box->size.y;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTextsTest,
                         ::testing::Values("main", "GoogleUmpScene", "selection", "TruckAssembling", "DriverSelection",
                                           "LevelSelection", "Level1", "Level2", "Level3", "Level4", "Level5"));

}  // namespace
