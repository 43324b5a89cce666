/*
 * Drives the workshop tools with simulated presses, moves and releases, then checks where they end
 * up, how their flags and tweens stand, and what they did to spots, wood and the progress slider.
 * A test opens a scene by name before it reads m, places its objects, moves the pointer through
 * world, and lets world time pass before checking animated results. Plain tool tests run directly
 * on Bay, while the sponge tests use a derived fixture that adds a sponge and a dust spot to the
 * opened scene.
 */
#include <string>

#include "platform/tween/Tween.h"
#include "workshop/ToolDrag1.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

using Tools = Bay;

float alpha(const Ref<GameObject>& obj) { return obj->getComponent<SpriteRenderer>()->color().a; }

TEST_F(Tools, ALockedToolStaysWhenDraggedAndStopsReturning) {
  open("Cem2");
  auto soap = m->ClothTool;
  auto drag = soap->getComponent<ToolDragNNew>();
  soap->transform().setPosition({0, 0, 0});
  world.press({0, 0});
  EXPECT_EQ(drag->startPos, (Vec3{0, 0, 0}));
  EXPECT_TRUE(soap->child(0)->activeSelf());  // its contact object while held
  drag->isStop = true;
  // Set by hand so that the check after the move proves the drag cleared the flag, not that it was
  // never set.
  drag->isDone = true;
  world.moveTo({2, 2});
  EXPECT_FALSE(drag->isDone);
  EXPECT_EQ(soap->transform().position(), (Vec3{0, 0, 0}));
  world.release();
  EXPECT_FALSE(drag->isDone);
  EXPECT_FALSE(soap->child(0)->activeSelf());
  // isDone marks a pending return and the Move tween is the slide to rest, so both must be absent
  // for the tool to stay.
  EXPECT_EQ(Tween::state(soap, TweenKind::Move), TweenState::None);
  world.seconds(1);
  EXPECT_EQ(soap->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(Tools, ADroppedToolGlidesBackToWhereItWasPickedUp) {
  open("Cem2");
  auto cloth = m->ClothTool;
  cloth->transform().setPosition({-2, 0, 0});
  world.press({-2, 0});
  world.moveTo({1.5f, 0});
  EXPECT_NEAR(cloth->transform().position().x, 1.5f, 1e-4);
  world.release();
  EXPECT_TRUE(cloth->getComponent<ToolDragNNew>()->isDone);
  world.seconds(0.25);  // 7 units a second
  EXPECT_NEAR(cloth->transform().position().x, 1.5f - 7 * 0.25f, 0.15f);
  // The way back is 3.5 units, or 0.5 s at that speed. After 0.75 s in total the tool must sit
  // exactly on its start, with the flag cleared.
  world.seconds(0.5);
  EXPECT_EQ(cloth->transform().position(), (Vec3{-2, 0, 0}));
  EXPECT_FALSE(cloth->getComponent<ToolDragNNew>()->isDone);
}

// Released with its collider on, the soap and the water gun slide to their rest while returning.
TEST_F(Tools, SoapAndWaterGunSlideToTheirRestAndStillReturn) {
  struct Case {
    const char* name;
    Vec3 rest;
  };
  for (const Case& c : {Case{"soapTool", {4.24f, 1.42f, 0}}, Case{"WaterTool", {2.33f, -2.18f, 0}}}) {
    for (bool colliderOn : {true, false}) {
      open("Cem2");
      auto t = std::string(c.name) == "soapTool" ? m->SoapTool : m->WaterTool;
      t->transform().setPosition({-1, 0, 0});
      world.press({-1, 0});
      world.moveTo({-3, -1});
      // Must come between the drag and the release, because the release decides by the collider's
      // state whether to start the slide.
      t->getComponent<BoxCollider2D>()->setEnabled(colliderOn);
      world.release();
      EXPECT_TRUE(t->getComponent<ToolDragNNew>()->isDone) << c.name;
      EXPECT_EQ(Tween::state(t, TweenKind::Move), colliderOn ? TweenState::Running : TweenState::None) << c.name;
      if (!colliderOn) continue;
      world.seconds(0.5);
      EXPECT_NEAR(distance(t->transform().position(), c.rest), 0, 0.15f) << c.name;
      // The slide wins at first, then the return takes over. From the soap's rest to the start is
      // about 5.4 units, under 0.8 s at 7 units a second, so 1.5 s is enough.
      world.seconds(1.5);
      EXPECT_EQ(t->transform().position(), (Vec3{-1, 0, 0})) << c.name;
      if (std::string(c.name) == "soapTool") EXPECT_TRUE(t->getComponent<ScaleHelper2>()->enabled());
    }
  }
}

class Sponge : public Bay {
 protected:
  // Refills sponge and dust on every call, so one test can go through several scenes. Call it
  // before using either.
  void openWithSponge(const char* scene) {
    open(scene);
    world.build([&] {
      sponge = scenes::sprite("sponge", {}, "panel", {0, 2, 0}, {1, 1});
      sponge->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
      sponge->addComponent<BoxCollider2D>()->setTrigger(true);
      sponge->addComponent<ToolDrag1>();
      dust = spot("Dust", {}, {0.5f, 2, 0}, "soapBubble");
      dust->getComponent<SpriteRenderer>()->setEnabled(true);
      dust->getComponent<Collider2D>()->setEnabled(true);
    });
    world.frames(1);
  }
  Ref<GameObject> sponge, dust;
};

TEST_F(Sponge, SlidesOnlyAlongItsLine) {
  openWithSponge("Dump2");
  world.press({0, 2});
  EXPECT_TRUE(SoundManager::Instance->spraySound->isPlaying());
  // The targets change y as well, to show that it is ignored. In x, -9 stops at -5.64, 7 stops at
  // 3.75, and 1 passes unchanged.
  for (Vec2 to : {Vec2{-9, 4}, Vec2{7, -3}, Vec2{1, -4}}) {
    world.moveTo(to);
    Vec3 at = sponge->transform().position();
    EXPECT_EQ(at.y, 2);
    EXPECT_NEAR(at.x, std::clamp(to.x, -5.64f, 3.75f), 1e-4);
  }
  world.release();
  // The sponge goes to the left end of its line, not back to where it was pressed.
  world.seconds(0.55);
  EXPECT_NEAR(distance(sponge->transform().position(), Vec3{-5.64f, 2, 0}), 0, 1e-3);
}

TEST_F(Sponge, RubsDustOffOnlyInTheMixersBay) {
  for (const char* scene : {"Dump2", "Cem2"}) {
    openWithSponge(scene);
    // Nothing is pressed here: resting against the dust is enough to fade it.
    world.seconds(0.5);
    if (std::string(scene) == "Cem2")
      EXPECT_LT(alpha(dust), 0.99f) << scene;
    else
      EXPECT_EQ(alpha(dust), 1) << scene;
  }
}

// The jaw (child 0, shown while held) sits 0.5 below the plucker's centre.
TEST_F(Tools, ALoadedPluckerPicksNoWoodUntilItHasBeenToTheBin) {
  open("Cem2");
  m->Part2->setActive(true);
  world.build([&] {
    for (float x : {-2.0f, 2.0f}) {
      auto piece = scenes::sprite("Wood", m->WoodParent, "panel", {x, 0, 0}, {0.4f, 0.4f});
      piece->tag = "wood";
      piece->addComponent<BoxCollider2D>()->setTrigger(true);
    }
  });
  m->Plucker->transform().setPosition({0, 2, 0});
  m->Bin->transform().setPosition({0, -3, 0});
  world.frames(1);
  auto jaw = m->Plucker->child(0);
  auto first = m->WoodParent->child(0), second = m->WoodParent->child(1);
  world.press({0, 2});
  // Puts the jaw at (-2, 0), right on the first piece.
  world.moveTo({-2, 0.5f});
  world.seconds(1.1);  // a pick shakes the plucker for a second
  EXPECT_FALSE(first->activeSelf());
  // The jaw's tag holds the load state: "busy" while it carries wood, "plucker" when it is free to
  // pick.
  EXPECT_EQ(jaw->tag, "busy");
  EXPECT_TRUE(jaw->child(0)->activeSelf());
  world.moveTo({2, 0.5f});
  world.seconds(0.1);
  // A pick would shake the plucker off this x, so an exact position also shows that none began.
  EXPECT_NEAR(m->Plucker->transform().position().x, 2, 1e-3);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(second->getComponent<BoxCollider2D>()->enabled());
  world.moveTo({0, -2.5f});
  world.seconds(0.1);
  EXPECT_EQ(jaw->tag, "plucker");
  EXPECT_FALSE(jaw->child(0)->activeSelf());
  EXPECT_EQ(m->Bin->childCount(), 1u);
  // The same move that was refused before now picks the piece, so only the load had blocked it.
  world.moveTo({2, 0.5f});
  world.seconds(0.1);
  EXPECT_FALSE(second->activeSelf());
  world.release();
}

// Contact rows: what the touched spot shows and whether the controller counted it (one soap spot
// of five is a fifth of the progress).
TEST_F(Tools, EachContactObjectAnswersOnlyItsOwnSpots) {
  struct Case {
    const char* own;
    const char* tag;
    bool enter;
    bool shownAfter;
    bool armedAfter;
    float progress;
  };
  const Case cases[] = {
      {"SoapCollider", "soapBubble", true, true, false, 0.2f},
      {"WaterCollider", "soapBubble", true, false, false, 0.2f},
      {"SoapCollider", "WaterBubble", true, false, true, 0},
      {"ClothCollider", "soapBubble", true, false, true, 0},
      {"ClothCollider", "dust", false, true, true, 0.02f},
      {"ClothCollider", "soapBubble", false, true, true, 0},
  };
  for (const Case& c : cases) {
    open("Cem2");
    Ref<GameObject> tip;
    world.build([&] { tip = GameObject::create(c.own); });
    auto router = tip->addComponent<ToolCollider485>();
    auto s = m->SoapBubblesParen->child(0);
    s->tag = c.tag;
    // Enter rows start hidden, so a shown spot was revealed by the contact. Stay rows start
    // visible, so there it was merely left alone.
    s->getComponent<SpriteRenderer>()->setEnabled(!c.enter);
    s->getComponent<Collider2D>()->setEnabled(true);
    // Calling the handler directly needs no overlap or physics step, and gives exactly one contact
    // per row: a single stay on dust adds 0.02 and leaves the spot armed for more.
    if (c.enter)
      router->triggerEnter(*s->getComponent<Collider2D>());
    else
      router->triggerStay(*s->getComponent<Collider2D>());
    std::string row = std::string(c.own) + " " + c.tag;
    EXPECT_EQ(s->getComponent<SpriteRenderer>()->enabled(), c.shownAfter) << row;
    EXPECT_EQ(s->getComponent<Collider2D>()->enabled(), c.armedAfter) << row;
    EXPECT_NEAR(m->StatusSlider->value(), c.progress, 1e-5) << row;
  }
}

}  // namespace
