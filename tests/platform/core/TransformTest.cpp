/*
 * Checks the arithmetic between local and world poses: composing through parents, converting world
 * values back, and reparenting with or without keeping the world pose. The poses use round numbers
 * that can be checked by hand. The last test stands apart and covers which strings parseInt takes.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Errors.h"

using namespace pf;

namespace {

// Compares by component with an absolute tolerance, since rotation leaves small rounding errors.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transforms, WorldPoseComposesThroughParents) {
  TestWorld world;
  auto parent = GameObject::create("Parent");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 1});
  auto child = GameObject::create("Child", parent);
  child->transform().setLocalPosition({1, 0, 0});
  // Scale first, then rotation, then offset: x 1 becomes 2, turns to (0, 2) and lands at (10, 2).
  expectNear(child->transform().position(), {10, 2, 0});
  expectNear(child->transform().lossyScale(), {2, 2, 1});
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);

  parent->transform().setLocalPosition({0, 0, 0});
  expectNear(child->transform().position(), {0, 2, 0});  // cached pose follows the parent
}

TEST(Transforms, SettingWorldValuesConvertsToLocal) {
  TestWorld world;
  auto parent = GameObject::create("Parent");
  parent->transform().setLocalPosition({1, 1, 0});
  parent->transform().setLocalScale({2, 4, 1});
  auto child = GameObject::create("Child", parent);
  child->transform().setPosition({3, 5, 0});
  // (3 - 1) / 2 and (5 - 1) / 4 both give 1.
  expectNear(child->transform().localPosition(), {1, 1, 0});
  expectNear(child->transform().position(), {3, 5, 0});
}

TEST(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
  TestWorld world;
  auto carrier = GameObject::create("Carrier");
  carrier->transform().setLocalPosition({5, 0, 0});
  auto truck = GameObject::create("Truck");
  truck->transform().setLocalPosition({6, 1, 0});
  truck->setParent(carrier);
  expectNear(truck->transform().position(), {6, 1, 0});
  // The carrier is at x 5, so world 6 becomes local 1; moving the carrier to 7 then takes the
  // truck to 8.
  expectNear(truck->transform().localPosition(), {1, 1, 0});
  carrier->transform().setLocalPosition({7, 0, 0});
  expectNear(truck->transform().position(), {8, 1, 0});
  // False keeps the local values instead, so local (1, 1, 0) becomes the world position.
  truck->setParent({}, false);
  expectNear(truck->transform().position(), {1, 1, 0});
  // An object under itself would make a cycle, so it is refused.
  EXPECT_THROW(carrier->setParent(carrier), std::invalid_argument);
}

TEST(Transforms, ReparentingKeepsTheWorldScaleAndAFlatAxisGivesZeroNotInfinity) {
  TestWorld world;
  auto box = GameObject::create("Box");
  box->transform().setLocalScale({2, 0, 1});
  auto item = GameObject::create("Item");
  item->transform().setLocalScale({4, 3, 1});
  item->transform().setLocalPosition({1, 5, 0});
  item->setParent(box);
  // World x scale 4 under a parent of 2 gives 2; for y, 3 / 0 has no answer, so 0 is used.
  expectNear(item->transform().localScale(), {2, 0, 1});
  expectNear(item->transform().localPosition(), {0.5f, 0, 0});
  expectNear(box->transform().inverseTransformPoint({3, 7, 0}), {1.5f, 0, 0});
}

TEST(Transforms, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    // In degrees; full turns drop out, so 430 reads 70, -90 reads 270 and 360 reads 0.
    float set, expected;
  } cases[] = {{0, 0}, {90, 90}, {-90, 270}, {430, 70}, {360, 0}, {180, 180}};
  TestWorld world;
  auto obj = GameObject::create("R");
  for (auto c : cases) {
    obj->transform().setLocalEulerAngles({0, 0, c.set});
    EXPECT_NEAR(obj->transform().localEulerAngles().z, c.expected, 1e-3) << c.set;
  }
}

TEST(Transforms, VersionGrowsWhenAnAncestorMoves) {
  TestWorld world;
  auto parent = GameObject::create("P");
  auto child = GameObject::create("C", parent);
  auto before = child->transform().version();
  // The child itself is not touched, so its version has to reflect the parent's move.
  parent->transform().setLocalPosition({1, 0, 0});
  EXPECT_GT(child->transform().version(), before);
}

TEST(ParseInt, AcceptsDecimalIntegersOnly) {
  // The value is not looked at when ok is false. The eleven-digit entry is too large for a 32-bit
  // int and must throw instead of wrapping.
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"0", true, 0},    {"150", true, 150}, {"-3", true, -3},  {"+7", true, 7},
               {"", false, 0},    {"1.5", false, 0},  {"12a", false, 0}, {" 5", false, 0},
               {"Tracter", false, 0}, {"99999999999", false, 0}, {"+-5", false, 0}, {"-+5", false, 0},
               {"+", false, 0},   {"-", false, 0}};
  for (auto c : cases) {
    if (c.ok)
      EXPECT_EQ(parseInt(c.text), c.value) << c.text;
    else
      EXPECT_THROW(parseInt(c.text), FormatError) << c.text;
  }
}

}  // namespace
