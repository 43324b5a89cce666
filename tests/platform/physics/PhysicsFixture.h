/*
 * Gives the physics tests builders that create a named object, attach a collider or body and hand
 * the component back for further changes. Tests call them inside the callback passed to
 * world.build, then run frames on the same world and read what the log script collected.
 */
#pragma once
// Small scenes for the physics tests: objects with colliders and bodies, and a script that writes
// down every contact event it receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace pf {

struct ContactLog : Script {
  std::vector<std::string> events;  // "enter other", "exit other", "collision other"
  // Stays are counted rather than listed, so the event list can be compared exactly however many
  // steps went by.
  int stays = 0;
  std::vector<Collision2D> collisions;
  void triggerEnter(Collider2D& o) override { events.push_back("enter " + o.name()); }
  void triggerStay(Collider2D&) override { ++stays; }
  void triggerExit(Collider2D& o) override { events.push_back("exit " + o.name()); }
  void collisionEnter(const Collision2D& c) override {
    events.push_back("collision " + c.collider->name());
    // Kept in the order of the collision entries, so index 0 belongs to the first collision, not
    // to the first event.
    collisions.push_back(c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  TestWorld world;

  Ref<GameObject> object(std::string name, Vec2 at, Ref<GameObject> parent = {}) {
    Ref<GameObject> o = GameObject::create(std::move(name), parent);
    o->transform().setPosition(at);
    return o;
  }
  Ref<BoxCollider2D> box(Ref<GameObject> o, Vec2 size, bool trigger = false) {
    auto c = o->addComponent<BoxCollider2D>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  Ref<CircleCollider2D> circle(Ref<GameObject> o, float radius, bool trigger = false) {
    auto c = o->addComponent<CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    return c;
  }
  Ref<Rigidbody2D> body(Ref<GameObject> o, BodyType type, float gravityScale = 1) {
    auto rb = o->addComponent<Rigidbody2D>();
    rb->setBodyType(type);
    rb->setGravityScale(gravityScale);
    return rb;
  }
  Ref<ContactLog> log(Ref<GameObject> o) { return o->addComponent<ContactLog>(); }
  // A wide static floor whose top is at y = top.
  Ref<GameObject> ground(float top = 0) {
    // The box is 1 high and centred on the object, so the centre lies half a unit below the top:
    // top = -2 puts it at -2.5 and the floor spans -3 to -2.
    auto g = object("Ground", {0, top - 0.5f});
    box(g, {200, 1});
    return g;
  }
};

}  // namespace pf
