/*
 * Checks rays and point queries against small scenes: which collider they find, and when they must
 * find nothing. Each test builds its scene in world.build and then calls the static Physics2D
 * queries, in one place with no frame run after a transform changed. Expected misses are written
 * as nullptr and compared as empty names.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"

namespace pf {
namespace {

TEST_F(PhysicsTest, RaycastFromInsideAnIgnoredBodyFindsTheGroundNotTriggers) {
  world.build([&] {
    ground(-2);
    auto car = object("Car", {0, 0});
    car->layer = Layers::IgnoreRaycast;
    body(car, BodyType::Dynamic, 0);
    box(car, {2, 1});
    box(object("Coin", {0, -1}), {1, 0.5f}, true);
  });
  // The ray starts inside the car and crosses the coin, whose top is at -1 + 0.25 = -0.75, before
  // it meets the floor 2 below.
  RaycastHit2D hit = Physics2D::raycast({0, 0}, {0, -1}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Ground");
  EXPECT_NEAR(hit.point.y, -2, 1e-4);
  EXPECT_NEAR(hit.distance, 2, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4);
}

TEST_F(PhysicsTest, RaycastLimits) {
  int far = Layers::add("QueryTestFar");
  world.build([&] {
    ground(-2);
    auto rock = object("Rock", {4, 0});
    box(rock, {1, 1});
    rock->layer = far;
  });
  struct Case {
    const char* name;
    Vec2 direction;
    float distance;
    uint32_t mask;
    const char* hit;  // nullptr: nothing
  };
  // The floor's top is 2 below the origin, so a ray of 1.5 falls short. The rock spans x 3.5 to
  // 4.5, in the path of the sideways ray.
  const Case cases[] = {
      {"down", {0, -3}, INFINITY, Layers::kAll, "Ground"},
      {"too short", {0, -1}, 1.5f, Layers::kAll, nullptr},
      {"masked out", {0, -1}, 10, ~(1u << Layers::Default), nullptr},
      {"other layer", {1, 0}, 10, 1u << far, "Rock"},
      {"zero direction", {0, 0}, 10, Layers::kAll, nullptr},
      {"zero distance", {0, -1}, 0, Layers::kAll, nullptr},
      {"up into nothing", {0, 1}, 100, Layers::kAll, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::raycast({0, 0}, c.direction, c.distance, c.mask);
    EXPECT_EQ(hit ? hit.collider->name() : "", c.hit ? c.hit : "");
  }
}

TEST_F(PhysicsTest, ShapesFollowWorldScaleOffsetAndChildPlacement) {
  Ref<GameObject> parent;
  world.build([&] {
    parent = object("Parent", {0, 0});
    parent->transform().setLocalScale({2, 1, 1});
    auto rb = body(parent, BodyType::Kinematic);
    auto b = box(parent, {1, 1});
    b->setOffset({1, 0});  // spans x 1..3 at scale 2
    auto child = object("Child", {0, 3}, parent);
    circle(child, 0.5f);  // radius 1 at scale 2
  });
  struct Probe {
    Vec2 at;
    const char* hit;
  };
  // Each shape is probed just inside and just outside its edge. The parent is scaled 2 in x and 1
  // in y, and the circle takes the larger, so its radius is 1.
  const Probe probes[] = {{{2.9f, 0}, "Parent"}, {{0.9f, 0}, nullptr}, {{0.9f, 3}, "Child"}, {{0, 4.1f}, nullptr}};
  for (const Probe& p : probes) {
    auto hit = Physics2D::overlapPoint(p.at);
    EXPECT_EQ(hit ? hit->name() : "", p.hit ? p.hit : "") << p.at.x << "," << p.at.y;
  }
  // No frame runs before the next probes. At scale 1 the box centre turns from (1, 0) to (0, 1)
  // and spans y 0.5 to 1.5; the child turns from (0, 3) to (-3, 0).
  parent->transform().setLocalScale({1, 1, 1});
  parent->transform().setEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::overlapPoint({0, 1.2f})->name(), "Parent");  // the offset turned with the object
  EXPECT_EQ(Physics2D::overlapPoint({-3, 0})->name(), "Child");
}

TEST_F(PhysicsTest, PolygonsConcaveAndDegenerate) {
  Ref<PolygonCollider2D> poly;
  world.build([&] {
    auto o = object("L", {0, 0});
    poly = o->addComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  });
  EXPECT_TRUE(Physics2D::overlapPoint({2.5f, 0.5f}));
  EXPECT_TRUE(Physics2D::overlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(Physics2D::overlapPoint({2, 2}));  // the notch
  // No points, two points, a straight line, a triangle 0.001 across and a NaN. The probed (0.5,
  // 0.5) lies inside the old L, so a miss also shows that the former shape is gone.
  const std::vector<std::vector<Vec2>> bad = {
      {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {0.001f, 0}, {0, 0.001f}}, {{0, 0}, {NAN, 1}, {1, 0}}};
  for (const auto& points : bad) {
    poly->setPoints(points);
    world.frames(2);
    EXPECT_FALSE(Physics2D::overlapPoint({0.5f, 0.5f}));
  }
  // A sound triangle at scale 0 shrinks to a single point and must leave no shape either.
  poly->transform().setLocalScale({0, 0, 0});
  poly->setPoints({{0, 0}, {1, 0}, {0, 1}});
  world.frames(2);
  EXPECT_FALSE(Physics2D::overlapPoint({0, 0}));
}

TEST_F(PhysicsTest, OverlapPointSkipsIgnoreRaycastButFindsTriggers) {
  world.build([&] {
    auto hidden = object("Hidden", {0, 0});
    hidden->layer = Layers::IgnoreRaycast;
    box(hidden, {1, 1});
    box(object("Pad", {0, 0}), {2, 2}, true);
  });
  auto all = Physics2D::overlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name(), "Pad");
}

}  // namespace
}  // namespace pf
