// The hint hand of a workshop bay points at the lift button when the bay opens, from beside it: the
// canvas draws over the world, so a hand on the button would be hidden under it; and off the tool
// wall, whose tools it would seem to point at.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

// Apart on the screen, whatever their depths.
float apart(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class WorkshopHintTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkshopHintTest, TheHandPointsAtTheLiftButtonFromBesideIt) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  world.loadScene(GetParam());
  world.frames(3);
  Ref<GameObject> hand = GameObject::find("PingPongHand");
  Ref<GameObject> button = GameObject::find("BaseButton");
  ASSERT_TRUE(hand && button);
  ASSERT_TRUE(hand->activeInHierarchy());
  const Transform& picture = hand->child(0)->transform();
  Vec3 fingertip = picture.transformPoint({-0.32f, 0.59f, 0});  // where the finger ends in the art
  Vec3 centre = button->transform().position();
  float radius = button->getComponent<RectTransform>()->size.x * button->transform().lossyScale().x / 2;
  EXPECT_NEAR(apart(fingertip, centre), radius, 0.3f) << "the fingertip is on the button's edge";
  Vec3 along = fingertip - picture.position(), toCentre = centre - fingertip;
  float cosine = (along.x * toCentre.x + along.y * toCentre.y) / (std::hypot(along.x, along.y) * std::hypot(toCentre.x, toCentre.y));
  EXPECT_GT(cosine, std::cos(0.5f)) << "the finger points at the button";
  EXPECT_GT(apart(picture.position(), centre), radius + 0.4f) << "the hand is clear of the button";
  Ref<GameObject> wall = GameObject::find("ToolWall");
  ASSERT_TRUE(wall);
  Vec2 half = wall->getComponent<SpriteRenderer>()->size * 0.5f;
  Vec3 w = wall->transform().position();
  bool onWall = std::fabs(picture.position().x - w.x) < half.x && std::fabs(picture.position().y - w.y) < half.y;
  EXPECT_FALSE(onWall) << "the hand sits on the tool wall";
}

INSTANTIATE_TEST_SUITE_P(Bays, WorkshopHintTest, ::testing::Values("Cem2", "Dump2", "Oil2", "Builder2", "Fire2"));

}  // namespace
