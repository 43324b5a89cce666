#include "scenes/Vehicles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driving/CarController.h"
#include "driving/UprightRescue.h"
#include "driving/DeadTrigger.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Prefabs.h"
#include "scenes/VehicleArt.h"

using namespace pf;

namespace scenes {
namespace {

// Body mass and gravity the level scripts restore after their set pieces.
constexpr float kBodyMass = 14;
constexpr float kGravityScale = 2.1f;
constexpr float kBodyAngularDrag = 2;
constexpr float kWheelMass = 1.5f;
constexpr float kChassisBottom = -0.45f;
constexpr float kHalfLength = 2.05f;
constexpr int kDriverFigures = 6;

struct Wheel {
  const char* art;
  Vec2 offset;
  float diameter;
};

// Drawing orders above the parts (0 to 5): the driver in front of the cab, its face on the two
// orders above it, the cab's eyes drawn again over the driver, and the mud over all of them.
constexpr int kDriverOrder = 5;
constexpr int kCabEyesOrder = kDriverOrder + 3;
constexpr int kMudOrder = kCabEyesOrder + 1;
// The eyes on every truck cab's windscreen, as one picture.
constexpr Vec2 kCabEyesAt{1.215f, 0.92f};
constexpr Vec2 kCabEyesSize{0.66f, 0.36f};

struct VehicleLook {
  const char* name;
  Vec2 driverSeat;    // where the driver figure's centre sits
  float driverHeight;
  bool cabEyes;       // a windscreen with eyes, drawn again over the driver
};

// In the trucks the driver sits at the back of the windscreen, its face clear of the cab's eyes;
// on the tractor in its open seat.
const VehicleLook kLooks[kVehicleCount] = {
    {"Mixer", {0.765f, 0.76f}, 0.72f, true},
    {"DumpTruck", {0.765f, 0.76f}, 0.72f, true},
    {"FireTruck", {0.765f, 0.76f}, 0.72f, true},
    {"OilTanker", {0.765f, 0.77f}, 0.72f, true},
    {"BuilderTruck", {0.765f, 0.76f}, 0.72f, true},
    {"Tracter", {-1.05f, 0.95f}, 0.9f, false},
};

// Handling per vehicle: heavy loads tilt less, the tractor climbs best.
const VehicleTuning kTuning[kVehicleCount] = {
    {14, 140, 9000},   // mixer
    {14, 140, 9000},   // dump truck
    {15, 150, 9000},   // fire engine
    {13, 130, 9000},   // oil tanker
    {14, 140, 9000},   // builder's truck
    {12, 160, 11000},  // tractor
};

void onVehicleLayer(Ref<GameObject> obj) { obj->layer = Layers::IgnoreRaycast; }

Wheel wheelOf(const VehiclePart& p) { return {p.art, p.offset, p.size.x}; }


Ref<ParticleSystem> dust(Ref<GameObject> body) {
  auto obj = GameObject::create("Dust", body);
  obj->transform().setLocalEulerAngles({0, 0, 35});  // thrown up and back
  auto ps = obj->addComponent<ParticleSystem>();
  ps->playOnAwake = true;
  ps->rate = 30;
  ps->lifetime = 0.7f;
  ps->lifetimeSpread = 0.2f;
  ps->speed = 2;
  ps->speedSpread = 0.8f;
  ps->size = 0.35f;
  ps->sizeSpread = 0.1f;
  ps->endSize = 2.2f;
  ps->shapeAngle = 30;
  ps->startColor = Color::hex(0xc9a46a, 0.85f);
  ps->endColor = Color{1, 1, 1, 0};
  ps->sortingOrder = 7;
  return ps;
}

// Hidden until a rocket burns; it starts burning whenever it is shown.
void rocketFlame(Ref<GameObject> body) {
  auto obj = GameObject::create("RocketFlame", body);
  obj->transform().setLocalPosition({-kHalfLength - 0.3f, 0.2f, 0});
  obj->transform().setLocalEulerAngles({0, 0, 90});  // the cone points backward
  auto ps = obj->addComponent<ParticleSystem>();
  ps->playOnAwake = true;
  ps->rate = 70;
  ps->lifetime = 0.35f;
  ps->speed = 6;
  ps->speedSpread = 1.5f;
  ps->size = 0.55f;
  ps->endSize = 0.2f;
  ps->shapeAngle = 12;
  ps->sprite = art("star");
  ps->startColor = Color{1, 0, 0, 1};
  ps->endColor = Color::hex(0xffd23c, 0);
  ps->sortingOrder = 7;
  obj->setActive(false);
}

Ref<GameObject> contact(std::string name, Ref<GameObject> body) {
  auto obj = GameObject::create(std::move(name), body);
  onVehicleLayer(obj);
  obj->addComponent<DeadTrigger>();
  return obj;
}

// A sensor on the roof: it only meets the road when the vehicle lies on its back. It has a layer
// of its own, so that what only the roof may touch (the hanging signs) can leave the hull alone.
void roofSensor(Ref<GameObject> body, float roof) {
  auto sensor = contact("DeadTrigger", body);
  sensor->layer = Layers::add(kRoofLayer);
  auto box = sensor->addComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({1.2f, 0.3f});
  box->setOffset({0, roof + 0.1f});
}

void driverHolder(Ref<GameObject> body, const VehicleLook& look) {
  auto holder = GameObject::create("Drivers", body);
  for (int i = 0; i < kDriverFigures; ++i) {
    auto figure = driverFigure("Driver" + std::to_string(i), holder, i, {look.driverSeat.x, look.driverSeat.y, 0},
                               look.driverHeight, kDriverOrder);
    figure->setActive(i == 0);
  }
}

// The windscreen's eyes again, over the driver.
void cabEyes(Ref<GameObject> body) {
  sprite("CabEyes", body, "truck_eyes", {kCabEyesAt.x, kCabEyesAt.y, 0}, kCabEyesSize, kCabEyesOrder);
}

// The vehicle's solid outline: chassis and the load above it. It is the contact object for every
// pickup, carrier and hazard the vehicle drives into.
void hull(Ref<GameObject> body, float roof) {
  float top = roof - 0.1f;
  auto shape = contact("CoinTrigger", body)->addComponent<PolygonCollider2D>();
  shape->setPoints({{-kHalfLength, kChassisBottom},
                    {kHalfLength, kChassisBottom},
                    {kHalfLength, 0.5f},
                    {kHalfLength - 0.3f, top},
                    {-kHalfLength + 0.2f, top},
                    {-kHalfLength, 0.5f}});
}

// Each child is a mud sprite, clear until the mud run paints it in.
void mudOverlay(Ref<GameObject> body, float roof) {
  auto mud = GameObject::create("Mud", body);
  float h = roof - kChassisBottom;
  auto lower = sprite("MudLower", mud, "mud_overlay", {0, kChassisBottom + h * 0.3f, 0}, {4.2f, h * 0.6f}, kMudOrder);
  auto upper = sprite("MudUpper", mud, "mud_overlay", {-0.2f, kChassisBottom + h * 0.7f, 0}, {3.6f, h * 0.6f}, kMudOrder);
  upper->getComponent<SpriteRenderer>()->flipX = true;
  for (auto& piece : {lower, upper}) piece->getComponent<SpriteRenderer>()->setColor(Color{1, 1, 1, 0});
}

Ref<Rigidbody2D> wheel(std::string name, Ref<GameObject> root, const Wheel& w) {
  auto obj = sprite(std::move(name), root, w.art, {w.offset.x, w.offset.y, 0}, {w.diameter, w.diameter}, 5);
  onVehicleLayer(obj);
  obj->addComponent<CircleCollider2D>()->setRadius(w.diameter / 2);
  auto rb = obj->addComponent<Rigidbody2D>();
  rb->setMass(kWheelMass);
  rb->setGravityScale(kGravityScale);
  return rb;
}

Ref<WheelJoint2D> axle(Ref<GameObject> body, Ref<Rigidbody2D> wheelBody, bool driven, float torque) {
  auto joint = body->addComponent<WheelJoint2D>();
  joint->setConnectedBody(wheelBody);
  joint->setSuspension({0.7f, 4, 90});
  joint->setUseMotor(driven);
  joint->setMotor({0, torque});
  return joint;
}

Ref<GameObject> buildVehicle(int index) {
  const VehicleLook& look = kLooks[index];
  const VehicleTuning& tuning = kTuning[index];
  const std::vector<VehiclePart>& parts = vehicleParts(index);
  const float roof = vehicleRoof(index);
  const Wheel rearWheel = wheelOf(parts[kRearWheelPart]), frontWheel = wheelOf(parts[kFrontWheelPart]);
  auto root = GameObject::create(look.name);
  auto body = GameObject::create("Body", root);
  body->tag = "Player";
  onVehicleLayer(body);

  partsArt(body, parts);                                            // 0
  auto com = GameObject::create("centerOfMass", body);             // 1
  com->transform().setLocalPosition({0.1f, -0.35f, 0});
  auto dustAt = GameObject::create("particlePosition", body);      // 2
  dustAt->transform().setLocalPosition({rearWheel.offset.x, rearWheel.offset.y - rearWheel.diameter / 2, 0});
  auto dustFx = dust(body);                                        // 3
  rocketFlame(body);                                               // 4
  roofSensor(body, roof);                                          // 5
  driverHolder(body, look);                                        // 6
  hull(body, roof);                                                // 7
  if (look.cabEyes) cabEyes(body);                                 // 8 on the trucks
  mudOverlay(body, roof);                                          // last

  auto rb = body->addComponent<Rigidbody2D>();
  rb->setMass(kBodyMass);
  rb->setGravityScale(kGravityScale);
  rb->setAngularDrag(kBodyAngularDrag);

  // The volume the 3D finish triggers see.
  auto volume = body->addComponent<BoxCollider>();
  volume->center = {0, (roof + kChassisBottom) / 2, 0};
  volume->size = {2 * kHalfLength, roof - kChassisBottom, 1};

  auto engine = body->addComponent<AudioSource>();
  engine->setClip(AudioClips::get("engine"));
  engine->setLoop(true);
  engine->setVolume(0.5f);

  auto rear = wheel("WheelRear", root, rearWheel);
  auto front = wheel("WheelFront", root, frontWheel);

  auto car = body->addComponent<CarController>();
  car->centerOfMass = com;
  car->motorWheel = axle(body, rear, true, tuning.motorTorque);
  axle(body, front, false, tuning.motorTorque);
  car->wheelParticle = dustFx;
  car->particlePosition = dustAt;
  car->maxSpeed = tuning.maxSpeed;
  car->RotateForce = tuning.rotateForce;
  car->isMobile = true;  // the on-screen buttons hold the input; arrow keys still drive while held
  body->addComponent<UprightRescue>();
  return root;
}

}  // namespace

Ref<GameObject> partsArt(Ref<GameObject> body, const std::vector<VehiclePart>& parts) {
  auto art = GameObject::create("Art", body);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == kRearWheelPart || i == kFrontWheelPart) continue;
    const VehiclePart& p = parts[i];
    sprite(p.art, art, p.art, {p.offset.x, p.offset.y, 0}, p.size, p.order);
  }
  return art;
}

void raiseDriver(Ref<GameObject> body, int order) {
  std::vector<Ref<SpriteRenderer>> pictures = body->child(6)->getComponentsInChildren<SpriteRenderer>(true);
  if (auto eyes = body->findChild("CabEyes")) pictures.push_back(eyes->getComponent<SpriteRenderer>());
  for (auto& p : pictures) p->setSortingOrder(p->sortingOrder() - kDriverOrder + order);
}

const VehicleTuning& vehicleTuning(int index) {
  if (index < 0 || index >= kVehicleCount) throw IndexOutOfRange("no vehicle " + std::to_string(index));
  return kTuning[index];
}

float vehicleRoof(int index) {
  float top = -INFINITY;
  for (const VehiclePart& p : vehicleParts(index)) top = std::max(top, p.offset.y + p.size.y / 2);
  return top;
}

Template vehicleTemplate(int index) {
  vehicleTuning(index);
  return Template{kLooks[index].name, [index] { return buildVehicle(index); }};
}

}  // namespace scenes
