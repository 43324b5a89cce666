/*
 * Checks how masks cut a sprite by comparing captured pixels with a geometric prediction. The
 * fixture builds one sprite and three masks; a test changes the interaction, a position or an
 * enabled flag, then gives expectShownWhere two functions of a world point: whether it shows the
 * sprite, and how far it lies from the nearest edge. The suite runs once for each value of its
 * bool parameter.
 */
#include <functional>

#include "RenderFixture.h"
#include "platform/render/SpriteMask.h"

namespace pf::test {
namespace {

// An 8 x 8 red square under three masks: a 2 x 2 square at (-2, 2), a circle of radius 1.5 at
// (2, -2), and a disabled square at (2, 2) that must not count.
class SpriteMaskTest : public BothPaths {
 protected:
  void SetUp() override {
    BothPaths::SetUp();
    world.build([&] {
      makeCamera();
      sprite = makeSprite("Dent", {0, 0, 0}, {8, 8}, kRed);
      squareMask = addMask("SquareMask", {-2, 2}, {2, 2}, "sprites/shape_square.svg");
      addMask("CircleMask", {2, -2}, {3, 3}, "sprites/shape_circle.svg");
      addMask("OffMask", {2, 2}, {2, 2}, "sprites/shape_square.svg")->setEnabled(false);
    });
  }

  Ref<SpriteMask> addMask(const std::string& name, Vec2 at, Vec2 size, const std::string& shape) {
    auto obj = GameObject::create(name);
    obj->transform().setPosition({at.x, at.y, 0});
    return obj->addComponent<SpriteMask>(shape, size);
  }

  // Every pixel at least `margin` units from an edge shows the sprite exactly where `shown` holds.
  void expectShownWhere(const std::function<bool(Vec2)>& shown, const std::function<float(Vec2)>& edgeDistance) {
    Frame f = capture();
    ASSERT_TRUE(f);
    int checked = 0, wrong = 0;
    for (int y = 0; y < f.height(); ++y)
      for (int x = 0; x < f.width(); ++x) {
        Vec2 w = worldOfPixel(x, y);
        // Antialiased pixels along an edge may match neither colour, so they are left out and not
        // judged.
        if (edgeDistance(w) < 0.2f) continue;
        ++checked;
        if (!f.at(x, y).near(shown(w) ? kRed : kSky)) ++wrong;
      }
    // Without a minimum, a wrong edge function that skipped nearly every pixel would pass with
    // nothing wrong.
    EXPECT_GT(checked, 8000);
    EXPECT_EQ(wrong, 0);
  }

  Ref<SpriteRenderer> sprite;
  Ref<SpriteMask> squareMask;
  Vec2 squareAt{-2, 2};
};

bool inBox(Vec2 p, Vec2 c, float half) { return std::fabs(p.x - c.x) < half && std::fabs(p.y - c.y) < half; }
// The larger axis offset compared with the half side: for a square of half side 4 at the origin,
// (3, 1) gives |3 - 4| = 1. Diagonally beyond a corner this is less than the true distance, so a
// few more pixels are skipped there, never fewer.
float boxEdge(Vec2 p, Vec2 c, float half) {
  return std::fabs(std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)) - half);
}
// Centre and radius repeat what SetUp gives CircleMask, whose size of 3 is a diameter; change them
// together.
float circleEdge(Vec2 p) { return std::fabs((p - Vec2{2, -2}).length() - 1.5f); }

TEST_P(SpriteMaskTest, EachInteractionShowsTheSpriteExactlyWhereTheEnabledMasksSayAndMovesWithThem) {
  struct Case {
    MaskInteraction interaction;
    bool insideShown;
  } cases[] = {{MaskInteraction::VisibleInsideMask, true}, {MaskInteraction::VisibleOutsideMask, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insideShown ? "inside" : "outside");
    sprite->maskInteraction = c.interaction;
    for (Vec2 at : {Vec2{-2, 2}, Vec2{-1, -2.5f}}) {  // then moved: the cached picture must follow
      squareMask->transform().setPosition({at.x, at.y, 0});
      // The union of the two enabled masks. At either place the square stays clear of the circle:
      // moved, it spans x -2 to 0 while the circle starts at x 0.5.
      auto covered = [&](Vec2 p) { return inBox(p, at, 1) || (p - Vec2{2, -2}).length() < 1.5f; };
      // One comparison serves both interactions: when the outside is shown, an uncovered point
      // gives false == false and counts as visible, provided it is within the sprite.
      expectShownWhere([&](Vec2 p) { return inBox(p, {0, 0}, 4) && covered(p) == c.insideShown; },
                       [&](Vec2 p) { return std::min({boxEdge(p, {0, 0}, 4), boxEdge(p, at, 1), circleEdge(p)}); });
    }
  }
}

TEST_P(SpriteMaskTest, WithoutMaskInteractionMasksDoNothing) {
  expectShownWhere([](Vec2 p) { return inBox(p, {0, 0}, 4); }, [](Vec2 p) { return boxEdge(p, {0, 0}, 4); });
}

TEST_P(SpriteMaskTest, EnablingAndDisablingMasksChangesTheVisibleArea) {
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  squareMask->setEnabled(false);
  for (auto& m : GameObject::find("CircleMask")->getComponents<SpriteMask>()) m->setEnabled(false);
  // With no mask enabled there is no inside, so the whole sprite disappears; only its own border
  // can still be an edge.
  expectShownWhere([](Vec2) { return false; }, [](Vec2 p) { return boxEdge(p, {0, 0}, 4); });
  // The one that was off now counts.
  GameObject::find("OffMask")->getComponent<SpriteMask>()->setEnabled(true);
  expectShownWhere([](Vec2 p) { return inBox(p, {2, 2}, 1); },
                   [](Vec2 p) { return std::min(boxEdge(p, {0, 0}, 4), boxEdge(p, {2, 2}, 1)); });
}

INSTANTIATE_TEST_SUITE_P(Paths, SpriteMaskTest, ::testing::Bool(), pathName);

}  // namespace
}  // namespace pf::test
