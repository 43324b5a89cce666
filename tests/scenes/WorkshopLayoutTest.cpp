// How the workshop bays lay out what the child looks at. The hint hand points at the lift button
// when the bay opens, from beside it: the canvas draws over the world, so a hand on the button would
// be hidden under it; and off the tool wall, whose tools it would seem to point at. The fuel machine
// parks, tilted, clear of the tool bar.
#include <gtest/gtest.h>

#include <algorithm>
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

class WorkshopLayoutTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    registerGameScenes();
    world_.loadScene(GetParam());
    world_.frames(3);
  }

  TestWorld world_;
};

TEST_P(WorkshopLayoutTest, TheHandPointsAtTheLiftButtonFromBesideIt) {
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

TEST_P(WorkshopLayoutTest, TheParkedFuelMachineIsClearOfTheToolBar) {
  Ref<GameObject> machine = GameObject::find("PetrolMachine"), park = GameObject::find("MachinePos"),
                  bar = GameObject::find("ToolBar");
  ASSERT_TRUE(machine && park && bar);
  // Where the filling stage leaves it: at its parking place, turned 8 degrees.
  machine->transform().setLocalPosition(park->transform().localPosition());
  machine->transform().setLocalEulerAngles({0, 0, 8});
  Vec2 half = machine->getComponent<RectTransform>()->size * 0.5f;
  float right = -1e9f;
  for (Vec2 corner : {Vec2{half.x, half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}})
    right = std::max(right, machine->transform().transformPoint({corner.x, corner.y, 0}).x);
  const Transform& b = bar->transform();
  float barLeft = b.position().x - bar->getComponent<RectTransform>()->size.x * b.lossyScale().x / 2;
  EXPECT_LT(right, barLeft);
}

INSTANTIATE_TEST_SUITE_P(Bays, WorkshopLayoutTest, ::testing::Values("Cem2", "Dump2", "Oil2", "Builder2", "Fire2"));

}  // namespace
