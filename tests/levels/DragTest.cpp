/*
 * Puts a Drag component into a simulated world and checks both sides of it: how an object follows
 * a finger and glides home, and what its contacts set off in particular scenes. A test first calls
 * open(), because the scene's name decides several contact effects and the sounds are reached
 * through SoundManager::Instance. It then builds its objects in the running scene. Pointer tests
 * send press, moveTo and release through the world, while contact tests call triggerEnter directly
 * and so need no real overlap. Delayed effects are checked shortly before and shortly after they
 * are due, so the order and length of the waits matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "animation/RotateHelper.h"
#include "animation/ScaleHelper2.h"
#include "driving/CarController.h"
#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "levels/Drag.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Scene.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SoundManager.h"
#include "shell/selectionManager.h"

using namespace pf;

namespace {

// With playOnAwake off, a source found playing must have been started by a later call, not by the
// scene load. The slots share one clip, so a test tells them apart by their source, not by what is
// heard.
Ref<AudioSource> sound(const char* name, Ref<GameObject> parent, bool loop = false) {
  auto src = GameObject::create(name, parent)->addComponent<AudioSource>();
  src->playOnAwake = false;
  src->setClip(AudioClips::get("machine"));
  src->setLoop(loop);
  return src;
}

// A scene of the given name with a camera and the sound slots the drag behaviour plays.
class DragFixture : public ::testing::Test {
 protected:
  // The sounds are wired before `fill` runs, so a test's own objects can already use the camera
  // and the SoundManager. `fill` is copied into the scene builder, but what it captures by
  // reference is not, so those locals must still exist whenever the scene is built.
  void open(const std::string& scene, const std::function<void()>& fill = [] {}) {
    SceneManager::registerScene(scene, [fill] {
      auto camera = GameObject::create("Main Camera");
      camera->tag = "MainCamera";
      camera->transform().setLocalPosition({0, 0, -10});
      camera->addComponent<Camera>();
      auto sm = GameObject::create("SoundManager");
      auto sounds = sm->addComponent<SoundManager>();
      sounds->DragSound = sound("DragSound", sm);
      sounds->MachineSound = sound("MachineSound", sm, true);  // looping, so a stop is seen
      fill();
    });
    world.loadScene(scene);
    world.frames(1);
  }
  void TearDown() override {
    // The builders outlive the fixture, and some hold references to a test's local variables.
    // Replacing them with empty ones leaves nothing dangling for a later load. A test that opens a
    // scene under a new name must add that name here.
    for (const char* s : {"main", "Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "DriverSelection", "Plain"})
      SceneManager::registerScene(s, [] {});
  }

  // The position is set before Drag is added, so the component begins life where the test expects
  // it. The result is carried out through `d` because the object is made inside the build
  // callback.
  Ref<Drag> draggable(const char* name, Vec3 at) {
    Ref<Drag> d;
    world.build([&] {
      auto obj = GameObject::create(name);
      obj->transform().setPosition(at);
      obj->addComponent<BoxCollider2D>();
      obj->addComponent<SpriteRenderer>("", Vec2{1, 1});
      d = obj->addComponent<Drag>();
    });
    return d;
  }
  // Something the tool touches, tagged `tag`, with `children` children.
  Ref<GameObject> touched(const char* tag, int children = 0) {
    // The renderer starts switched off so that a contact which reveals the object can be seen to
    // switch it on. Children start active, and tests that expect one to appear hide it first.
    Ref<GameObject> obj;
    world.build([&] {
      obj = GameObject::create(std::string("Touched") + tag);
      obj->tag = tag;
      obj->addComponent<BoxCollider2D>();
      obj->addComponent<SpriteRenderer>("", Vec2{1, 1})->setEnabled(false);
      for (int i = 0; i < children; ++i) GameObject::create("Piece" + std::to_string(i), obj);
    });
    return obj;
  }
  // Looked up on each call rather than kept, because a test that opens several scenes gets a new
  // SoundManager with each of them.
  AudioSource& machine() { return *SoundManager::Instance->MachineSound; }

  TestWorld world;
};

// ---------------------------------------------------------------- pointer

TEST_F(DragFixture, ADraggedObjectFollowsThePointerAndGlidesBackAtSevenUnitsASecond) {
  open("Plain");
  auto d = draggable("Tool", {1, 1, 2});
  // A pulse would fight the drag over the object's look, so the test adds one to see that dragging
  // switches it off.
  auto pulse = d->gameObject().addComponent<ScaleHelper2>();
  world.press({1, 1});
  EXPECT_TRUE(SoundManager::Instance->DragSound->isPlaying());
  // The press was at the object's own centre, so there is no grab offset and the object should end
  // exactly under the pointer. Only x and y follow, and z keeps its 2.
  world.moveTo({4, -3});
  EXPECT_NEAR(d->transform().position().x, 4, 0.01);
  EXPECT_NEAR(d->transform().position().y, -3, 0.01);
  EXPECT_EQ(d->transform().position().z, 2);
  EXPECT_FALSE(pulse->enabled());
  world.release();
  EXPECT_TRUE(d->isDone);
  // From (4, -3) back to (1, 1) is 3 across and 4 up, so 5 units. At 7 units a second, half a
  // second covers 3.5 and leaves 1.5.
  world.seconds(0.5);  // 5 units to go, 3.5 covered
  float left = distance(d->transform().position(), Vec3{1, 1, 2});
  EXPECT_NEAR(left, 5 - 3.5, 0.15);
  // The remaining 1.5 units take about 0.21 s. The comparison after this is exact, so the last
  // step must land on the target and not merely come near it, and isDone must drop on arrival.
  world.seconds(0.3);
  EXPECT_EQ(d->transform().position(), (Vec3{1, 1, 2}));
  EXPECT_FALSE(d->isDone);
}

TEST_F(DragFixture, CaughtOnItsWayBackItStillGoesHomeToWhereItWasFirstPickedUp) {
  open("Plain");
  auto d = draggable("Tool", {0, 0, 0});
  world.press({0, 0});
  world.moveTo({6, 0});
  world.release();
  // 0.3 s at 7 units a second is 2.1 units, so the object is near x = 3.9 when it is caught.
  world.seconds(0.3);  // about 2 units back
  Vec2 caught{d->transform().position().x, d->transform().position().y};
  ASSERT_GT(caught.x, 3);
  world.press(caught);
  EXPECT_FALSE(d->isDone);  // the glide stops under the finger
  // Dragged away from the line home, so the second glide starts from a new place. If the second
  // press had overwritten startPos, the object would settle near x = 3.9 instead of at the origin.
  world.moveTo({caught.x, 3});
  world.release();
  world.seconds(2);
  EXPECT_EQ(d->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(d->startPos, (Vec3{0, 0, 0}));
}

// A manager that locks a tool and sends it home (the repair level's dent machine once its dents
// are done) is not undone by a finger still on it, nor by a new press.
TEST_F(DragFixture, ALockedObjectSentHomeGoesOnUnderAFinger) {
  open("Plain");
  auto d = draggable("Tool", {0, 0, 0});
  world.press({0, 0});
  world.moveTo({3, 0});
  // isStop locks the object against the finger and isDone starts the glide, and the two must work
  // together: the lock must not stop the journey home.
  d->isStop = true;
  d->isDone = true;
  // The finger stays at x = 3 throughout, so if the drag were still obeyed each of these moves
  // would pull the object back there.
  for (int i = 0; i < 10; ++i) world.moveTo({3, float(i) * 0.1f});
  world.release();
  world.seconds(0.2);
  // Aimed at wherever the glide has brought the object, so that the press really lands on it. A
  // press on a locked object must neither clear isDone nor make this spot the new home.
  world.press({d->transform().position().x, 0});
  world.seconds(0.5);
  world.release();
  EXPECT_EQ(d->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(d->isDone);
}

TEST_F(DragFixture, ALockedObjectRecordsThePressButNeverMovesOrReturns) {
  open("Plain");
  auto d = draggable("Tool", {1, 1, 0});
  d->isStop = true;
  // Moved after creation, so the startPos checked below can only come from the press: it would be
  // (1, 1, 0) if the place of creation were kept.
  d->transform().setPosition({2, 0, 0});
  world.press({2, 0});
  EXPECT_EQ(d->startPos, (Vec3{2, 0, 0}));
  EXPECT_TRUE(SoundManager::Instance->DragSound->isPlaying());
  world.moveTo({5, 3});
  world.release();
  EXPECT_FALSE(d->isDone);
  world.seconds(0.5);
  EXPECT_EQ(d->transform().position(), (Vec3{2, 0, 0}));
}

TEST_F(DragFixture, SettingIsDoneSendsItBackToTheLastPressWhereverItWasMoved) {
  open("Plain");
  auto d = draggable("Tool", {0, 0, 0});
  // The tap moves nothing, but it records the origin as startPos, which is the target isDone uses
  // later.
  world.tap(Vec2{0, 0});
  world.seconds(0.1);
  d->transform().setPosition({-3, 4, 0});  // moved by its scene's manager
  // From (-3, 4) the way home is 5 units, about 0.71 s at 7 units a second, so the full second
  // below is enough.
  d->isDone = true;
  world.seconds(1);
  EXPECT_EQ(d->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(d->isDone);
}

TEST_F(DragFixture, ALockedDriverStillMakesTheDriverChoice) {
  // Stored before the scene opens, so that the manager finds the choice of truck 0 when it starts.
  PlayerPrefs::setInt("TruckNumber", 0);
  Ref<selectionManager> m;
  open("DriverSelection", [&] {
    m = GameObject::create("selectionManager")->addComponent<selectionManager>();
    m->driverSound = sound("driverSound", {});
    auto truck = GameObject::create("Trucks0");
    // Seven seats, so that child 5, the one expected to be shown for driver 4, exists with another
    // after it.
    for (int c = 0; c <= 6; ++c) GameObject::create("Seat", truck);
    m->Trucks.push_back(truck);
  });
  // The object's name carries the driver's number: "4" is what must end up in DriverNumber.
  auto d = draggable("4", {3, 0, 0});
  d->gameObject().tag = "Player";
  // Locked against dragging, which must not swallow the press as a choice.
  d->isStop = true;
  m->Drivers.push_back(d->gameObjectRef());
  world.press({3, 0});
  world.release();
  EXPECT_EQ(PlayerPrefs::getInt("DriverNumber"), 4);
  world.seconds(0.6);
  EXPECT_TRUE(m->currentTruck->child(5)->activeSelf());
}

// ---------------------------------------------------------------- contacts

TEST_F(DragFixture, HitsTwoSecondsApartKeepTheBurstUntilThreeSecondsAfterTheLast) {
  open("Level2");
  auto spray = draggable("SprayParent", {0, 0, 0});
  // The drops start hidden, so finding them active after the contact shows that the burst began.
  for (int i = 0; i < 3; ++i) world.build([&] { GameObject::create("Drop", spray->gameObjectRef())->setActive(false); });
  auto hit = touched("hit");
  auto& collider = *hit->getComponent<BoxCollider2D>();
  spray->triggerEnter(collider);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(spray->gameObject().child(size_t(i))->activeSelf());
  EXPECT_TRUE(machine().isPlaying());
  // The second hit comes at 2 s and moves the end from 3 s to 5 s. The checks below fall at 4.9 s
  // and 5.1 s, so an end left over from the first hit would already have cut the burst short.
  world.seconds(2);
  spray->triggerEnter(collider);
  world.seconds(2.9);  // the first hit's end has passed
  EXPECT_TRUE(machine().isPlaying());
  EXPECT_TRUE(spray->gameObject().child(0)->activeSelf());
  world.seconds(0.2);
  EXPECT_FALSE(machine().isPlaying());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(spray->gameObject().child(size_t(i))->activeSelf());
}

TEST_F(DragFixture, TheRevealStopsTheMachineAndTheHelpersOnlyOutsideTheTitle) {
  struct Case {
    const char* scene;
    const char* tag;
    bool stops;
  };
  // Both rows lead to the same reveal. They differ in whether the machine and the helpers are
  // stopped afterwards, which must not happen in "main".
  for (const Case& c : {Case{"main", "Player", false}, Case{"Level1", "setHand", true}}) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    auto mould = draggable("hallParti2", {0, 0, 0});
    world.build([&] {
      mould->gameObject().addComponent<ParticleSystem>();
      // The first part's helper starts disabled and the other two enabled. Only children 1 and 2
      // are checked later, so the loop must create the parts in this order.
      for (int i = 0; i < 3; ++i)
        GameObject::create("Part", mould->gameObjectRef())->addComponent<RotateHelper>()->setEnabled(i > 0);
    });
    auto wall = touched(c.tag, 1);
    // Hidden first, so that its becoming active can be put down to the reveal.
    wall->child(0)->setActive(false);
    // Started by hand, so the last check turns only on whether the reveal stops it.
    machine().play();
    mould->triggerEnter(*wall->getComponent<BoxCollider2D>());
    // The collider goes off at once, which keeps the same wall from being touched again while its
    // own sprite is shown. After the wait that sprite gives way to the child.
    EXPECT_FALSE(wall->getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(wall->getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(mould->gameObject().getComponent<ParticleSystem>()->isPlaying());
    world.seconds(1.6);
    EXPECT_FALSE(wall->getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(wall->child(0)->activeSelf());
    EXPECT_EQ(machine().isPlaying(), !c.stops);
    for (int i : {1, 2}) EXPECT_EQ(mould->gameObject().child(size_t(i))->getComponent<RotateHelper>()->enabled(), !c.stops);
  }
}

TEST_F(DragFixture, TheFinishRowHoldsInEverySceneAndAddsTheMachineOnlyInLevelZero) {
  struct Case {
    const char* scene;
    bool machine;
  };
  // "Plain" stands for a scene with no special treatment. The spot vanishes and the particles play
  // in all three, and only the last row expects the machine.
  for (const Case& c : {Case{"Plain", false}, Case{"Level2", false}, Case{"Level0", true}}) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    auto bricks = draggable("hallParti", {0, 0, 0});
    world.build([&] { bricks->gameObject().addComponent<ParticleSystem>(); });
    auto spot = touched("Finish");
    bricks->triggerEnter(*spot->getComponent<BoxCollider2D>());
    EXPECT_FALSE(spot->activeSelf());
    EXPECT_TRUE(bricks->gameObject().getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(machine().isPlaying(), c.machine);
  }
}

TEST_F(DragFixture, TheWaterDrillPutsOutFiresOnlyInTheFireAndOilLevels) {
  struct Case {
    const char* scene;
    bool hides;
  };
  // The same touch is repeated in four scenes. In "Level2" this tool leaves a "Finish" object
  // alone, although "hallParti" hides one there, so the tool's name counts as well as the tag and
  // the scene.
  for (const Case& c : {Case{"Level3", true}, Case{"Level4", true}, Case{"Level2", false}, Case{"Level5", false}}) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    auto drill = draggable("waterDril", {0, 0, 0});
    auto fire = touched("Finish");
    drill->triggerEnter(*fire->getComponent<BoxCollider2D>());
    EXPECT_EQ(fire->activeSelf(), !c.hides);
  }
}

TEST_F(DragFixture, TheCutterSwallowsWhatItTouchesAndRestsThreeSecondsAfterTheLastHit) {
  open("Level4");
  auto hose = draggable("CutterParent", {2, 1, 0});
  world.build([&] {
    // Order matters here: the fans become children 0 and 1 and the particle system child 2, and
    // the checks below find them by index. The fans start disabled so that the contact can be seen
    // to start them.
    for (int i = 0; i < 2; ++i) GameObject::create("Fan", hose->gameObjectRef())->addComponent<Rotate>()->setEnabled(false);
    GameObject::create("Suck", hose->gameObjectRef())->addComponent<ParticleSystem>();
  });
  auto fans = [&](size_t i) { return hose->gameObject().child(i)->getComponent<Rotate>()->enabled(); };
  auto barrel = touched("hit");
  // Placed away from the hose, so that reaching (2, 1, 0) shows it was drawn in.
  barrel->transform().setPosition({5, -1, 0});
  hose->triggerEnter(*barrel->getComponent<BoxCollider2D>());
  EXPECT_TRUE(machine().isPlaying());
  EXPECT_TRUE(fans(0) && fans(1));
  EXPECT_TRUE(hose->gameObject().child(2)->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(barrel->getComponent<BoxCollider2D>()->enabled());
  // By now the pull has finished: the barrel sits on the hose, is shrunk to nothing and reads 315
  // degrees, the same angle as -45.
  world.seconds(0.65);
  EXPECT_NEAR(distance(barrel->transform().position(), Vec3{2, 1, 0}), 0, 1e-3);
  EXPECT_NEAR(barrel->transform().eulerAngles().z, 315, 0.1);
  EXPECT_NEAR(barrel->transform().localScale().x, 0, 1e-3);

  // Brings the clock to 2 s, so the second hit puts the rest off from 3 s to 5 s. The checks come
  // at 4.9 s and 5.1 s.
  world.seconds(1.35);
  auto second = touched("hit");
  hose->triggerEnter(*second->getComponent<BoxCollider2D>());
  world.seconds(2.9);  // the first hit's rest has passed
  EXPECT_TRUE(fans(0) && fans(1));
  EXPECT_TRUE(machine().isPlaying());
  world.seconds(0.2);
  EXPECT_FALSE(fans(0) || fans(1));
  EXPECT_FALSE(machine().isPlaying());
}

TEST_F(DragFixture, ASprayedLockStopsAfterASecondFallsAndIsGoneThreeSecondsLater) {
  open("Level2");
  auto spray = draggable("SprayParent", {0, 0, 0});
  auto lock = touched("lock");
  world.build([&] {
    // Without gravity the lock hangs still, and the later change of the scale to 1 is the sign
    // that it has been let fall.
    lock->addComponent<Rigidbody2D>()->setGravityScale(0);
    lock->addComponent<MoveHelperGen>();
  });
  spray->triggerEnter(*lock->getComponent<BoxCollider2D>());
  // The lock gives way at 1 s and is destroyed 3 s later, at 4 s. The four waits put the checks at
  // 0.9, 1.1, 3.9 and 4.1 s, on either side of both moments.
  world.seconds(0.9);
  EXPECT_TRUE(lock->getComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(lock->getComponent<Rigidbody2D>()->gravityScale(), 0);
  world.seconds(0.2);
  EXPECT_FALSE(lock->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(lock->getComponent<MoveHelperGen>()->enabled());
  EXPECT_EQ(lock->getComponent<Rigidbody2D>()->gravityScale(), 1);
  EXPECT_FALSE(machine().isPlaying());  // a lock is no hit
  world.seconds(2.8);
  EXPECT_TRUE(lock);
  world.seconds(0.2);
  // The reference tests false once its object has been destroyed, so holding `lock` here does not
  // keep the lock alive.
  EXPECT_FALSE(lock);
}

TEST_F(DragFixture, ADugObjectLosesItsChildrenAtStepsAndTheCameraMovesRightAfterTheThird) {
  Ref<GameObject> body, camera;
  open("Level5", [&] {
    // open() has already made the camera when this runs, so the main camera can be looked up here.
    camera = Camera::main()->gameObjectRef();
    camera->addComponent<CameraFollow>();
    auto start = GameObject::create("StartPoint")->addComponent<StartPoint>();
    // Disabled, as are the car and racing components below, so that their own frame updates do not
    // move anything the test measures. The instances are set by hand so that the digger finds
    // these objects.
    start->setEnabled(false);
    StartPoint::Instance = start;
    auto car = GameObject::create("Car");
    body = GameObject::create("Body", car);
    body->transform().setPosition({1, -1, 0});
    body->addComponent<CarController>()->setEnabled(false);
    start->CurrentCar = car;
    start->leftButton = GameObject::create("leftButton");
    start->Rightutton = GameObject::create("Rightutton");
    auto racing = GameObject::create("RacingManager")->addComponent<RacingManager>();
    racing->setEnabled(false);
    RacingManager::Instance = racing;
  });
  auto digger = draggable("DiggerParent", {5, 0, 0});
  world.build([&] { digger->gameObject().addComponent<Animation>(); });
  auto pile = touched("nut", 3);
  pile->transform().setPosition({4, 0, 0});
  digger->triggerEnter(*pile->getComponent<BoxCollider2D>());
  auto follow = camera->getComponent<CameraFollow>();
  // The camera stops following and both drive buttons go at the moment of contact. All three come
  // back only at the end of the sequence.
  EXPECT_FALSE(follow->enabled());
  EXPECT_FALSE(pile->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(StartPoint::Instance->leftButton->activeSelf());
  EXPECT_FALSE(StartPoint::Instance->Rightutton->activeSelf());
  world.seconds(2.05);
  EXPECT_NEAR(body->transform().position().x, 6, 1e-3);  // the pile's x + 2
  EXPECT_TRUE(machine().isPlaying());

  // Children go at 3.0, 3.3 and 3.6 s; the camera starts only after the last.
  const double steps[] = {3.0, 3.3, 3.6};
  double now = 2.05;
  for (size_t i = 0; i < 3; ++i) {
    // Stops 0.05 s before each step. For the first, 3.0 - 0.05 - 2.05 = 0.9 s, which brings the
    // clock to 2.95 s. The 0.1 s below then crosses the step to 3.05 s.
    world.seconds(steps[i] - 0.05 - now);
    EXPECT_TRUE(pile->child(i)->activeSelf()) << i;
    EXPECT_NEAR(camera->transform().position().x, 0, 1e-4) << i;
    world.seconds(0.1);
    now = steps[i] + 0.05;
    EXPECT_FALSE(pile->child(i)->activeSelf()) << i;
  }
  // The clock stands at 3.65 s, just 0.05 s after the third child went, so even a small shift
  // shows that the camera has started.
  EXPECT_GT(camera->transform().position().x, 0.01f);
  world.seconds(2);
  EXPECT_NEAR(camera->transform().position().x, 6.6, 1e-3);
  EXPECT_NEAR(camera->transform().position().y, -1.9, 1e-3);
  EXPECT_NEAR(camera->transform().position().z, -10, 1e-3);
  EXPECT_FALSE(follow->enabled());
  // From 5.65 s to 6.75 s. The camera had already arrived before this wait, but following and the
  // buttons return only within it, together with the machine's stop.
  world.seconds(1.1);
  EXPECT_FALSE(machine().isPlaying());
  EXPECT_TRUE(follow->enabled());
  EXPECT_TRUE(StartPoint::Instance->leftButton->activeSelf());
  EXPECT_TRUE(StartPoint::Instance->Rightutton->activeSelf());
}

}  // namespace
