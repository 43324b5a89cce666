// "TruckAssembling": the chosen vehicle stands as dark outlines above its springs; its loose parts
// ride in on a conveyor belt in three groups; dropping each part on its outline builds the vehicle,
// which then settles, drives off and leads on to the workshop.
#include <algorithm>
#include <vector>

#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "scenes/VehicleArt.h"
#include "workshop/AssemblyManager.h"
#include "workshop/ItemsDrag.h"

using namespace pf;
using namespace scenes;

namespace {

constexpr size_t kWheels[2] = {kRearWheelPart, kFrontWheelPart};
using VehicleArt = std::vector<VehiclePart>;

// Layout, in world units.
constexpr float kScale = 1.35f;  // vehicles are drawn this much larger than their art
constexpr float kLooseScale = 0.7f;  // loose parts on the belt; +0.3 is their real size
constexpr float kFloorY = -4.1f;
constexpr float kLift = 0.5f;  // the vehicle stands this high on its springs
constexpr float kWheelBottom = -1.06f;  // below the vehicle's centre, at scale 1
constexpr Vec3 kVehicleAt{2.3f, kFloorY - kWheelBottom * kScale + kLift, 0};
constexpr float kBeltY = 1.0f;
constexpr float kBeltTop = kBeltY + 0.31f;  // where the belt picture is drawn, below its padding
constexpr float kGroupCentreX = 1.6f;
constexpr float kGroupGap = 0.6f;
constexpr float kGroupShift[3] = {12, 24, 33};  // where each group sits before the rack's moves
constexpr int kOutlineOrder = 10;
constexpr int kLooseOrder = 40;
constexpr Color kShade{0.12f, 0.1f, 0.2f, 0.5f};
constexpr Color kSketch{0.12f, 0.1f, 0.2f, 0.16f};

Vec2 drawn(Vec2 v) { return v * kScale; }

std::vector<Vec2> rectangle(Vec2 size) {
  Vec2 h = size * 0.5f;
  return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// A slow glow pulse for the joining effect.
AnimationClip glowPulse() {
  return {"Glow", {{"", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {0.4f, {1.12f, 1.12f, 1}}, {0.8f, {1, 1, 1}}}}}, true};
}

// A little wiggle that says "pick me up".
AnimationClip wiggle() {
  return {"Wiggle",
          {{"", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {0.25f, {0, 0, 5}}, {0.5f, {0, 0, -5}}, {0.75f, {0, 0, 0}}, {2.2f, {0, 0, 0}}}}},
          true};
}

// The dark outline of part `number`: it lights up into the part when the part is dropped on it.
Ref<GameObject> outline(Ref<GameObject> parent, size_t number, const VehiclePart& part) {
  auto o = sprite(std::to_string(number), parent, part.art, drawn(part.offset), drawn(part.size), kOutlineOrder + part.order);
  o->getComponent<SpriteRenderer>()->setColor(kShade);
  o->layer = Layers::IgnoreRaycast;  // a target, not something to press
  auto shape = o->addComponent<PolygonCollider2D>();
  shape->setPoints(rectangle(drawn(part.size) * 0.5f));
  shape->setTrigger(true);
  // Stilled by the manager on the match, so it holds nothing the joining effect needs.
  o->addComponent<Animation>();

  // It pulses on its own from each time it shows.
  auto glow = sprite("Glow", o, part.art, {}, drawn(part.size) * 1.06f, kOutlineOrder + part.order - 1);
  glow->getComponent<SpriteRenderer>()->setColor({1, 1, 0.7f, 0.6f});
  glow->addComponent<Animator>()->clip = glowPulse();
  glow->setActive(false);
  auto burst = sparkle("Sparkle", o, {});
  burst->playOnAwake = true;
  burst->gameObject().setActive(false);
  return o;
}

// A faint drawing of the whole vehicle under its outlines: it stays while outlines come and go, so
// the goal is always in sight.
void sketch(Ref<GameObject> look, const VehicleArt& v) {
  auto drawing = GameObject::create("Sketch", look);
  for (const VehiclePart& part : v) {
    auto s = sprite("SketchPart", drawing, part.art, drawn(part.offset), drawn(part.size), kOutlineOrder - 10 + part.order);
    s->getComponent<SpriteRenderer>()->setColor(kSketch);
  }
}

// A loose part on the belt, draggable once its group has arrived.
void loosePart(Ref<GameObject> group, size_t number, const VehiclePart& part, Vec3 at) {
  auto p = sprite(std::to_string(number), group, part.art, at, drawn(part.size), kLooseOrder + part.order);
  p->tag = "TruckPart";
  p->transform().setLocalScale({kLooseScale, kLooseScale, kLooseScale});
  p->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  auto box = p->addComponent<BoxCollider2D>();
  box->setSize(drawn(part.size));
  box->setTrigger(true);
  box->setEnabled(false);
  p->addComponent<Animator>()->clip = wiggle();
  p->addComponent<ItemsDrag>();
}

// The three groups of loose parts, three parts each, laid out along the belt.
Ref<GameObject> looseParts(Ref<GameObject> rack, int index, const VehicleArt& v) {
  auto truck = GameObject::create("OriginalTrucks" + std::to_string(index), rack);
  for (size_t g = 0; g < 3; ++g) {
    auto group = GameObject::create("Group" + std::to_string(g), truck);
    size_t first = g * 3, last = std::min(first + 3, v.size());
    float width = 0;
    for (size_t n = first; n < last; ++n) width += v[n].size.x * kScale * kLooseScale + kGroupGap;
    float x = kGroupCentreX + kGroupShift[g] - (width - kGroupGap) / 2;
    for (size_t n = first; n < last; ++n) {
      Vec2 size = drawn(v[n].size) * kLooseScale;
      loosePart(group, n, v[n], {x + size.x / 2, kBeltTop + size.y / 2, 0});
      x += size.x + kGroupGap;
    }
  }
  return truck;
}

// The finished vehicle: its wheels (child 0) turn as it drives off.
Ref<GameObject> fullTruck(int index, const VehicleArt& v) {
  auto truck = GameObject::create("FullTrucks" + std::to_string(index));
  truck->transform().setLocalPosition(kVehicleAt);
  auto wheels = GameObject::create("Wheels", truck);
  const char* wheelNames[2] = {"WheelRear", "WheelFront"};
  for (size_t w = 0; w < 2; ++w) {
    const VehiclePart& art = v[kWheels[w]];
    auto wheel = sprite(wheelNames[w], wheels, art.art, drawn(art.offset), drawn(art.size), kOutlineOrder + art.order);
    auto turn = wheel->addComponent<Rotate>();
    turn->speed = -6;
    turn->setEnabled(false);
  }
  for (size_t n = 0; n < v.size(); ++n) {
    if (n == kWheels[0] || n == kWheels[1]) continue;
    const VehiclePart& art = v[n];
    sprite("Part" + std::to_string(n), truck, art.art, drawn(art.offset), drawn(art.size), kOutlineOrder + art.order);
  }
  truck->setActive(false);
  return truck;
}

// Springs under the wheels; they sink into the floor as the finished vehicle settles.
Ref<GameObject> springs() {
  auto spring = GameObject::create("Spring");
  spring->transform().setLocalPosition({kVehicleAt.x, kFloorY, 0});
  for (int i = 0; i < kVehicleCount; ++i) {
    auto set = GameObject::create("Spring" + std::to_string(i), spring);
    for (size_t wheel : kWheels)
      sprite("Coil", set, "spring", {vehicleParts(i)[wheel].offset.x * kScale, kLift / 2, 0}, {0.8f, kLift + 0.1f}, 3);
  }
  auto squash = spring->addComponent<ScaleHelper2>();
  squash->FinalScale = {1, 0.1f, 1};
  squash->time = 2;
  squash->setEnabled(false);
  return spring;
}

// The conveyor belt the rack of parts rides on, with a gear at each end.
Ref<GameObject> belt() {
  for (int i = 0; i < 4; ++i) sprite("Belt" + std::to_string(i), {}, "belt", {-4.4f + 4 * float(i), kBeltY, 0}, {4, 0.84f}, 6);
  auto gears = GameObject::create("GearParent");
  for (float x : {-6.6f, 9.2f}) {
    auto gear = sprite("Gear", gears, "gear", {x, kBeltY, 0}, {1.6f, 1.6f}, 7);
    auto turn = gear->addComponent<Rotate>();
    turn->speed = -4;
    turn->setEnabled(false);
  }
  return gears;
}

void buildTruckAssembling() {
  mainCamera();
  background("bg_belt_hall");
  auto sounds = soundManager();
  settingsLoader(sounds);

  auto manager = GameObject::create("AssemblyManager")->addComponent<AssemblyManager>();
  AssemblyManager::Objects* sets[] = {&manager->ShaddedParts1, &manager->ShaddedParts2, &manager->ShaddedParts3,
                                      &manager->ShaddedParts4, &manager->ShaddedParts5, &manager->ShaddedParts6};
  manager->GearParent = belt();
  manager->RackParent = GameObject::create("RackParent");
  manager->Spring = springs();
  for (int i = 0; i < kVehicleCount; ++i) {
    const VehicleArt& v = vehicleParts(i);
    auto look = GameObject::create("TruckLooks" + std::to_string(i));
    look->transform().setLocalPosition(kVehicleAt);
    auto parts = GameObject::create("AssembledTruck" + std::to_string(i), look);
    for (size_t n = 0; n < v.size(); ++n) sets[i]->push_back(outline(parts, n, v[n]));
    sketch(look, v);
    manager->TruckLooks.push_back(look);
    manager->AssembledTruck.push_back(parts);
    manager->FullTrucks.push_back(fullTruck(i, v));
    manager->OriginalTrucks.push_back(looseParts(manager->RackParent, i, v));
  }
  manager->ShaddedParts = manager->ShaddedParts1;
  // The mechanic watches from the side, following the dragged part with his eyes.
  driverFigure("Mechanic", {}, 0, {-6.3f, -2.5f, 0}, 3, 8);

  auto ui = canvas("Canvas");
  answerTouch(button("Home", ui, "btn_home", {-560, 280}, {110, 110}, bind(manager, &AssemblyManager::Home)));
  auto black = createUIObject("BlackLayer", ui, {1280, 720});
  black->addComponent<Image>("", Color::black())->raycastTarget = false;
  manager->BlackLayer = black;
}

}  // namespace

void registerTruckAssemblingScene() { SceneManager::registerScene("TruckAssembling", buildTruckAssembling); }
