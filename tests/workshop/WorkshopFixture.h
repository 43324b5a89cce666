/*
 * Builds in code the scene that the workshop tests drive, with helpers for spots, draggable tools,
 * pluckers and vehicles. A test calls open, which stores the truck number, registers fill under
 * the scene name, loads that scene and steps one frame. From then on the test calls the controller
 * m directly or sends presses through world, and reads the outcome back from the same objects.
 * Parts are reached by child index as well as by field, so the order in which children are created
 * matters. Spots, tool contacts and roller colliders start switched off, for a stage or a test to
 * turn on.
 */
#pragma once
// A small workshop bay around one AssemblyManagerNew, opened under a scene name so that the
// controller and the tools see the bay they act in. Two vehicles laid out as the controller expects;
// the lift platform 0.75 below its top, so that 11 frames of holding reach it.
#include <gtest/gtest.h>

#include <string>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/MoveHelperGen.h"
#include "animation/ScaleHelper2.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "scenes/Prefabs.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolCollider485.h"
#include "workshop/ToolDrag1.h"
#include "workshop/ToolDragNNew.h"

namespace workshop_test {

using namespace pf;

// Local height under the holder: with the holder at -0.74, a vehicle starts at world height 0.2 -
// 0.74 = -0.54.
constexpr float kVehicleStartY = 0.2f;
// The platform's top is therefore at -90, since it starts 0.75 below it.
constexpr float kBaseStartY = -90.75f;

// A spot starts unseen and untouchable: its renderer and its trigger are both off. A test that
// wipes spots it made itself, outside any stage, has to enable the renderer first if it watches
// that flag to tell when the spot is done.
inline Ref<GameObject> spot(std::string name, Ref<GameObject> parent, Vec3 at, const char* tag) {
  auto s = scenes::sprite(std::move(name), parent, "panel", at, {0.5f, 0.5f});
  s->tag = tag;
  s->getComponent<SpriteRenderer>()->setEnabled(false);
  auto c = s->addComponent<CircleCollider2D>();
  c->setRadius(0.25f);
  c->setTrigger(true);
  c->setEnabled(false);
  return s;
}

// A draggable tool at `at` with a trigger box; with `contact`, child 0 is that contact object.
inline Ref<GameObject> tool(std::string name, Vec3 at, Ref<GameObject> parent = {}, const char* contact = nullptr) {
  auto t = scenes::sprite(std::move(name), parent, "panel", at, {1, 1});
  // A kinematic body is not pulled down by gravity, so the tool stays where it is put until
  // something moves it.
  t->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  t->addComponent<BoxCollider2D>()->setTrigger(true);
  t->addComponent<ToolDragNNew>();
  if (contact) {
    auto tip = GameObject::create(contact, t);
    tip->addComponent<ToolCollider485>();
    auto c = tip->addComponent<CircleCollider2D>();
    c->setRadius(0.3f);
    c->setTrigger(true);
    // The contact starts inactive, so it touches nothing by itself; tests can still pass it to the
    // controller's collider methods by hand.
    tip->setActive(false);
  }
  return t;
}

// A plucker: the tool, and its jaw (child 0, shown while held) that carries child 0.
inline Ref<GameObject> plucker(std::string name, const char* jawName, Ref<GameObject> parent) {
  // No contact name is passed, because a contact would be created first and push the jaw from
  // child 0 to child 1.
  auto t = tool(std::move(name), {12, -2, 0}, parent);
  auto jaw = GameObject::create(jawName, t);
  jaw->transform().setLocalPosition({0, -0.5f, 0});
  jaw->tag = "plucker";
  auto box = jaw->addComponent<BoxCollider2D>();
  box->setSize({0.3f, 0.3f});
  box->setTrigger(true);
  jaw->addComponent<ToolDragNNew>();
  scenes::sprite("Carried", jaw, "panel", {}, {0.3f, 0.3f})->setActive(false);
  jaw->setActive(false);
  return t;
}

// Child order is fixed: under the car, Body is 0, AirFillPos 1 and petrolPos 2; under Body, Front
// is 0, Rear 1, Art 2, SoapSpots 3, Drops 4, Dust 5, Outlines 6, Shadow 7 and Marks 8. The mirror
// test, for example, walks child(0), child(8), child(0), child(0) to reach the ring of the first
// mark. A new part inserted before Marks would break that path.
inline Ref<GameObject> vehicle(std::string name, Ref<GameObject> parent) {
  auto car = GameObject::create(std::move(name), parent);
  car->transform().setLocalPosition({0, kVehicleStartY, 0});
  auto body = GameObject::create("Body", car);
  for (const char* part : {"Front", "Rear"}) scenes::sprite(part, body, "panel", {}, {1, 1});
  GameObject::create("Art", body);
  auto soap = GameObject::create("SoapSpots", body);
  // Five spots at local x -6 to -2. The sponge test expects its stage to end on the fifth, so the
  // count cannot change alone.
  for (int i = 0; i < 5; ++i) spot("Soap" + std::to_string(i), soap, {float(i) - 6, 0, 0}, "soapBubble");
  GameObject::create("Drops", body);
  GameObject::create("Dust", body)->setActive(false);
  GameObject::create("Outlines", body);
  GameObject::create("Shadow", body);
  auto marks = GameObject::create("Marks", body);
  for (int i = 0; i < 2; ++i) GameObject::create("Ring", GameObject::create("Mark", marks))->setActive(false);
  GameObject::create("AirFillPos", car);
  GameObject::create("petrolPos", car);
  return car;
}

// The fixture behind every suite here. The test files alias it, as Service or Washing, so that
// each gets its own suite name over the same bay. Nothing is built until open runs, so m is empty
// before that.
class Bay : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }
  void TearDown() override {
    // Time scale and preferences are global and outlive the fixture, so they are put back here to
    // keep one test from changing the next.
    Time::setTimeScale(1);
    PlayerPrefs::setInt("TruckNumber", 0);
    PlayerPrefs::setInt("home", 0);
  }

  // The truck number is written before the load, so that anything reading it while the scene
  // starts finds the right value. The builder captures this fixture, so the scene may be loaded
  // only while the fixture lives. The closing frame lets the new scene run one update before the
  // test looks at it.
  void open(const std::string& scene, int truck = 0) {
    PlayerPrefs::setInt("TruckNumber", truck);
    SceneManager::registerScene(scene, [this] { fill(); });
    world.loadScene(scene);
    world.frames(1);
  }

  void fill() {
    scenes::mainCamera();
    scenes::soundManager();
    // The controller is added first and its references are filled in below, so code that runs
    // inside addComponent itself sees them still unset.
    m = GameObject::create("AssemblyManagerNew")->addComponent<AssemblyManagerNew>();
    // The vehicles' holder puts the world origin at local height 0.74.
    auto holder = GameObject::create("CarsParent");
    holder->transform().setLocalPosition({0, -0.74f, 0});
    for (int i = 0; i < 2; ++i) m->Cars.push_back(vehicle("Cars" + std::to_string(i), holder));
    m->Part1 = GameObject::create("Part1");
    m->Part2 = GameObject::create("Part2");
    // Switched off before its children are made, so the tools parented to it stay inactive in the
    // scene until Part2 is shown.
    m->Part2->setActive(false);
    m->XRayTool = tool("XRay", {12, 0.86f, 0}, m->Part2);
    m->DetectionParent = GameObject::create("DetectionParent", m->Part2);
    m->Plucker = plucker("Plucker", "Plucker", m->Part2);
    m->steelTool = plucker("steelTool", "steelPlucker", m->Part2);
    m->Bin = scenes::sprite("Bin", m->Part2, "panel", {-12, -2.25f, 0}, {1, 1});
    m->Bin->addComponent<BoxCollider2D>()->setTrigger(true);
    m->WoodParent = GameObject::create("WoodParent", m->Part2);
    m->PingPongHand = GameObject::create("PingPongHand");
    m->PingPongHand->transform().setPosition({4, -1, 0});
    m->FullScreenParti = scenes::confetti("FullScreenParti", {}, {});
    m->PartEffect = scenes::sparkle("PartEffect", {}, {});
    m->SoapTool = tool("soapTool", {20, 1.83f, 0}, {}, "SoapCollider");
    m->SoapTool->addComponent<ScaleHelper2>()->setEnabled(false);
    m->WaterTool = tool("WaterTool", {20, -2.18f, 0}, {}, "WaterCollider");
    // Unlike the soap tool, the cloth gets no ScaleHelper2 here; the tests that call the cloth
    // back in add one themselves.
    m->ClothTool = tool("cloth", {20, -2.18f, 0}, {}, "ClothCollider");
    m->Sponge = GameObject::create("sponge");
    m->Sponge->addComponent<BoxCollider2D>()->setTrigger(true);
    m->Sponge->addComponent<ToolDrag1>();
    m->Sponge->setActive(false);
    m->BlorTool = tool("blorTool", {20, 1.57f, 0}, {}, "blorCollider");
    washBay();
    for (int i = 0; i < 3; ++i) {
      auto part = GameObject::create("Shadded" + std::to_string(i));
      part->setActive(false);
      m->ShaddedParts.push_back(part);
    }
    for (int i = 0; i < 2; ++i) {
      auto assembled = GameObject::create("Assembled" + std::to_string(i));
      GameObject::create("Picture", assembled);
      auto items = GameObject::create("Items", assembled);
      for (int k = 0; k < 2; ++k)
        GameObject::create("Item", items)->addComponent<CircleCollider2D>()->setEnabled(false);
      GameObject::create("Pin", assembled);
      m->AssembledTruck.push_back(assembled);
    }

    auto ui = scenes::canvas("CameraCanvas");
    m->CameraCanvas = ui;
    m->Base = scenes::image("Base", ui, "panel", {0, kBaseStartY}, {100, 20});
    m->BaseButton = scenes::image("BaseButton", ui, "panel", {300, -200}, {120, 120});
    m->BaseButton->addComponent<ScaleHelper2>()->FinalScale = {1.1f, 1.1f, 1};
    auto panel = createUIObject("PartsPanel", ui, {100, 300});
    m->PartsScrollers = createUIObject("PartsScrollers", panel, {100, 300})->addComponent<ScrollRect>();
    m->StatusSlider = scenes::slider("StatusSlider", ui, {0, 300}, {400, 30}, {});
    // Nine slots, indices 0 to 8, since tests ask for slot 8. They run down from y 200 to 200 - 50
    // * 8 = -200, and the 50 spacing keeps the 40-high images from overlapping.
    for (int k = 0; k < 9; ++k) {
      auto slot = scenes::image("ToolButtons" + std::to_string(k), ui, "panel", {500, 200 - 50 * float(k)}, {40, 40});
      // Every slot starts closed; slotOpen reads this same flag.
      slot->getComponent<Image>()->raycastTarget = false;
      slot->addComponent<HeartBeatAnimationEffect>()->setEnabled(false);
      m->ToolButtons.push_back(slot);
    }
    m->sb2 = scenes::image("sb2", ui, "panel", {620, 0}, {20, 400})->addComponent<Scrollbar>();
    // Starts at the far end, so that a scroll to 0.43 or 0 shows up as a real change.
    m->sb2->setValue(1);
    m->BlackLayer = createUIObject("BlackLayer", ui, {1280, 720});
    // The layer covers the whole canvas area, so it must not take presses, or it would catch those
    // meant for what lies beneath.
    m->BlackLayer->addComponent<Image>("", Color{0, 0, 0, 0})->raycastTarget = false;
    m->PetrolMachine = scenes::image("PetrolMachine", ui, "panel", {1500, 0}, {100, 100});
    m->MachinePos = createUIObject("MachinePos", ui, {10, 10}, {400, -40});
    serviceBay(ui);
    m->PetrolTool = GameObject::create("PetrolTool");
    m->PetrolTool->transform().setPosition({0, 8, 0});
  }

  // The rollers on their frame, the pipes and the shower head, the roller button.
  void washBay() {
    auto frame = GameObject::create("RollerFrame");
    // Pointers to the two fields let one loop build both rollers and store each in its own member.
    Ref<GameObject>* rollers[2] = {&m->Roller1, &m->Roller2};
    for (int i = 0; i < 2; ++i) {
      auto roller = scenes::sprite("Roller" + std::to_string(i + 1), frame, "panel", {float(i) * 4 - 2, 0, 0}, {1, 3});
      roller->addComponent<BoxCollider2D>()->setEnabled(false);
      roller->addComponent<MoveHelperGen>()->setEnabled(false);
      // The clip must not start by itself; the rollers stay still until a stage plays it.
      roller->addComponent<Animation>()->playAutomatically = false;
      GameObject::create("Spray", roller)->setActive(false);
      *rollers[i] = roller;
    }
    // Read only after the loop, because Roller1 and Roller2 are empty until it has stored them.
    m->sr1 = m->Roller1->getComponent<SpriteRenderer>();
    m->sr2 = m->Roller2->getComponent<SpriteRenderer>();
    m->sp1 = "one";
    m->sp2 = "two";
    m->WaterPipes = GameObject::create("WaterPipes");
    m->WaterPipes->addComponent<MoveHelperGen>()->setEnabled(false);
    // A separate object from WaterPipes above: the two fields differ only in the case of the first
    // letter.
    m->waterPipes = GameObject::create("waterPipes");
    scenes::sparkle("Shower", m->waterPipes, {})->gameObject().setActive(false);
    m->WaterParticles = GameObject::create("WaterParticles");
    m->WaterParticles->setActive(false);
    m->RollerButton = GameObject::create("RollerButton");
    m->RollerButton->addComponent<ScaleHelper2>();
  }

  // The fuel machine and its button, the air pump and the hand pump, the price panel.
  void serviceBay(Ref<GameObject> ui) {
    m->FuelAdded = scenes::audio("FuelAdded", {}, "petrol", 1, true);
    m->PetrolMach = GameObject::create("PetrolMach");
    m->PetrolMach->addComponent<Animation>()->playAutomatically = false;
    for (const char* part : {"Screen", "Wheels", "Hose"}) GameObject::create(part, m->PetrolMach);
    m->petPip = GameObject::create("petPip");
    m->PetrolButton = GameObject::create("PetrolButton");
    m->DentParent = GameObject::create("DentParent");
    m->PricePopUp = GameObject::create("PricePopUp");
    m->PricePopUp->setActive(false);
    m->Bg = createUIObject("Bg", ui, {1280, 720});
    m->Bg->addComponent<Image>()->setEnabled(false);
    m->AirPump = GameObject::create("AirPump");
    m->AirPumpButton = GameObject::create("AirPumpButton");
    m->PumpTool = GameObject::create("PumpTool");
    m->PumpTool->addComponent<Animator>()->setEnabled(false);
  }

  // A slot counts as open when its image accepts presses. An index past the last slot is not
  // checked.
  bool slotOpen(size_t k) const { return m->ToolButtons[k]->getComponent<Image>()->raycastTarget; }

  float baseY() const { return m->Base->transform().localPosition().y; }
  // The fixture never assigns DentedCar, so this may be called only once the controller has set
  // it. The result is a local height, to be compared with kVehicleStartY and not with a world
  // position.
  float carY() const { return m->DentedCar->transform().localPosition().y; }

  // Declared before m, so it is destroyed after it: the reference to the controller is released
  // while the world still exists.
  TestWorld world;
  Ref<AssemblyManagerNew> m;
};

}  // namespace workshop_test
