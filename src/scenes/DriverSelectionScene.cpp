// "DriverSelection": the chosen vehicle in the garage and six drivers beside it; a tapped driver
// walks into the cab. Then on to the map.
#include "levels/Drag.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "shell/selectionManager.h"

using namespace pf;
using namespace scenes;

namespace {

constexpr int kDrivers = 6;
constexpr float kTruckScale = 1.6f;
constexpr float kSeatedHeight = 0.72f;  // before the vehicle's scale
constexpr float kStandingHeight = 2.2f;

struct Truck {
  const char* picture;
  Vec2 size;
  Vec2 seat;  // the driver's place in the cab, from the picture's centre
  Vec2 eyes;  // the vehicle's eyes on its windscreen, from the picture's centre; (0, 0): above the cab
};
const Truck kTrucks[] = {
    {"truck_mixer_full", {4.19f, 3.10f}, {0.755f, 0.32f}, {1.205f, 0.48f}},
    {"truck_dump_full", {4.28f, 2.48f}, {0.795f, 0.63f}, {1.25f, 0.79f}},
    {"truck_fire_full", {4.19f, 3.08f}, {0.755f, 0.33f}, {1.205f, 0.49f}},
    {"truck_oil_full", {4.34f, 2.55f}, {0.825f, 0.60f}, {1.28f, 0.755f}},
    {"truck_builder_full", {4.23f, 2.64f}, {0.775f, 0.55f}, {1.225f, 0.71f}},
    {"truck_tractor_full", {4.05f, 3.16f}, {-1.07f, 0.61f}, {0, 0}},
};

// Vehicle `index`: child 0 marks the seat, children 1 to 6 are the drivers seated in it. The driver
// sits at the windscreen's back edge, its face clear of the eyes on the windscreen, as in the
// driving levels; the eyes are drawn again over the driver, so both faces show.
Ref<GameObject> truck(int index) {
  const Truck& t = kTrucks[index];
  auto obj = sprite("Trucks" + std::to_string(index), {}, t.picture, {-3.6f, -0.6f, 0}, t.size, 10);
  obj->transform().setLocalScale({kTruckScale, kTruckScale, 1});
  auto seat = GameObject::create("Seat", obj);
  seat->transform().setLocalPosition({t.seat.x, t.seat.y, 0});
  for (int d = 0; d < kDrivers; ++d)
    driverFigure("Seated" + std::to_string(d), obj, d, {t.seat.x, t.seat.y, 0}, kSeatedHeight, 12);
  if (t.eyes.x != 0 || t.eyes.y != 0) sprite("TruckEyes", obj, "truck_eyes", {t.eyes.x, t.eyes.y, 0}, {0.66f, 0.36f}, 16);
  // A tap on the vehicle answers too; a driver walking over it is drawn above and takes the tap.
  obj->addComponent<BoxCollider2D>()->setSize(t.size);
  pressable(obj);
  return obj;
}

// Driver `d` standing on its spot; the spot is its home, local (0, 0, 0).
Ref<GameObject> standingDriver(int d) {
  // The right column stays clear of the next button, also while a driver walks back.
  Vec3 spot{1.8f + 1.9f * float(d % 3), d < 3 ? 2.0f : -1.6f, 0};
  auto place = GameObject::create("Spot" + std::to_string(d));
  place->transform().setLocalPosition(spot);
  auto figure = driverFigure(std::to_string(d), place, d, {0, 0, 0}, kStandingHeight, 20);
  figure->tag = "Player";
  figure->addComponent<BoxCollider2D>()->setSize({1.6f, 2.0f});
  figure->addComponent<Drag>()->isStop = true;  // a tap seats the driver; drivers are not dragged
  return figure;
}

void buildDriverSelection() {
  mainCamera();
  background("bg_garage");
  auto sounds = soundManager();
  settingsLoader(sounds);

  auto manager = selectionManagerObject({0, 0, 0}, {"balloon", "start", "coin"});
  manager->driverSound = audio("driverSound", manager->gameObjectRef(), "jump");

  for (int i = 0; i < int(std::size(kTrucks)); ++i) manager->Trucks.push_back(truck(i));
  for (int d = 0; d < kDrivers; ++d) manager->Drivers.push_back(standingDriver(d));

  auto ui = canvas("Canvas");
  auto next = button("LevelSelection", ui, "btn_next", {550, -225}, {160, 160},
                     bind(manager, &selectionManager::LevelSelection));
  next->onClick.push_back(bind(manager, &selectionManager::PlayRandomSounds));
  pulse(next->gameObjectRef(), 1.1f, 0.5f);
  answerTouch(next);
  answerTouch(button("Home", ui, "btn_home", {-560, 280}, {110, 110}, bind(manager, &selectionManager::Home)));
  answerTouch(button("TruckSelection", ui, "btn_back", {-420, 280}, {110, 110},
                     bind(manager, &selectionManager::TruckSelection)));
}

}  // namespace

void registerDriverSelectionScene() { SceneManager::registerScene("DriverSelection", buildDriverSelection); }
