#include "shell/selectionManager.h"

#include <array>
#include <string>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/Rotate.h"
#include "shell/StoredSlot.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

Ref<selectionManager> selectionManager::Instance;

namespace {

// Which belt carries which vehicle away, and how far (the vehicle goes twice as far as the item).
struct BeltRun {
  int belt;
  float x;
  std::array<int, 4> vehicles;
};
// Vehicle 8, for example, is in the first run: belt 0 carries its item to x = 10 while the vehicle
// itself goes to x = 20. A vehicle number may stand in one run only, as the first match wins.
constexpr BeltRun kBeltRuns[] = {
    {0, 10, {0, 8, 12, 40}},
    {1, 10, {1, 9, 13, 50}},
    {2, -10, {2, 4, 10, 14}},
    {3, -10, {3, 5, 11, 15}},
};

// Gives null for a vehicle in no run, such as 6; runBelt then moves nothing and the pick goes on
// without a belt.
const BeltRun* beltFor(int vehicle) {
  for (const BeltRun& run : kBeltRuns)
    for (int v : run.vehicles)
      if (v == vehicle) return &run;
  return nullptr;
}

// The level whose finish opens each map area, by band.
constexpr const char* kAreaFinishedKeys[] = {"DesrtLevelf", "SeaLevelf", "SnowLevelf"};

// The seated driver figures of a vehicle in "DriverSelection": children 1 to 6, one per driver.
constexpr int kDriverSeats = 6;

// The driving scene of each vehicle, by "TruckNumber".
constexpr const char* kDrivingScenes[] = {"Level1", "Level5", "Level3", "Level4", "Level0", "Level2"};

// The background a map area stands for, stored as "ViewNumber"; -1 for any other name.
int viewOf(const std::string& area) {
  if (area == "desert") return 0;
  if (area == "farm") return 1;
  if (area == "mountain") return 2;
  return -1;
}

int buttonNumber(const Ref<GameObject>& button) { return parseInt(button->name); }

}  // namespace

void selectionManager::awake() { Instance = Ref<selectionManager>(this); }

void selectionManager::start() {
  if (PlayerPrefs::getInt("Pausess") == 1) PlayerPrefs::setInt("Pausess", 0);
  PlayerPrefs::setInt("addd", 0);
  const std::string& scene = SceneManager::activeSceneName();
  if (scene == "DriverSelection") showChosenTruck();
  if (scene == "LevelSelection") {
    // The areas open twice: at once through openAreas, and again two seconds later through this
    // sequence.
    startSequence("AreaOpening", &selectionManager::AreaOpening);
    openAreas();
  }
  // A notice cut short by a scene change may leave this flag at 1, and Level1 would then refuse to
  // start a pick.
  PlayerPrefs::setInt("notEnough", 0);
  if (scene == "selection") {
    ScoreTExt->text = std::to_string(PlayerPrefs::getInt("CointTotal"));
    showLocks();
    waitAmount = 0;
  }
}

void selectionManager::showChosenTruck() {
  for (auto& truck : Trucks) truck->setActive(false);
  currentTruck = Trucks.at(storedSlot("TruckNumber", Trucks.size(), "DriverSelection"));
  currentTruck->setActive(true);
  seatStoredDriver();
}

// The driver the level will seat (the one stored last) sits in the cab from the start, so a child
// who goes on without a pick drives with the driver seen here. A number with no seat leaves the
// last driver in the cab.
void selectionManager::seatStoredDriver() {
  int stored = PlayerPrefs::getInt("DriverNumber");
  int seated = stored >= 0 && stored < kDriverSeats ? stored : kDriverSeats - 1;
  for (size_t seat = 1; seat <= kDriverSeats; ++seat) currentTruck->child(seat)->setActive(int(seat) == seated + 1);
  for (auto& figure : Drivers) figure->setActive(figure->name != std::to_string(seated));
}

// The lock's name is the key that buy sets to 1, so a purchase made on an earlier visit shows
// here.
void selectionManager::showLocks() {
  for (auto& lock : locks) {
    bool bought = PlayerPrefs::getInt(lock->name) != 0;
    lock->setActive(!bought);
    // Level1 asks for a price only while the tag is "lock"; hiding the object alone would not stop
    // a second charge.
    if (bought) lock->tag = "unlock";
  }
}

// One pass over the map areas: each finished level opens its area. The sparkle ends up at the last
// opened band, or stays where it is when none is open.
void selectionManager::openAreas() {
  openArea(0);
  openLaterAreas();
}

void selectionManager::openLaterAreas() {
  for (size_t band = 1; band < std::size(kAreaFinishedKeys); ++band) openArea(band);
  unlockEffect->play();
}

// Opens the area only when its finish key holds exactly 1. The band is a child of the area it
// covers, so the area is reached through the band's parent, and its collider is switched on to let
// it be pressed.
void selectionManager::openArea(size_t band) {
  if (PlayerPrefs::getInt(kAreaFinishedKeys[band]) != 1) return;
  Ref<GameObject> bandObj = Belts.at(band);
  unlockEffect->transform().setPosition(bandObj->transform().position());
  bandObj->setActive(false);
  Ref<GameObject> area = bandObj->parent();
  area->getComponent<HeartBeatAnimationEffect>()->setEnabled(true);
  area->getComponent<Collider2D>()->setEnabled(true);
}

Sequence selectionManager::AreaOpening() {
  co_await wait(2);
  // The first area may have been pressed meanwhile and lost its pulse; the others still open.
  try {
    openArea(0);
  } catch (const std::exception&) {
  }
  openLaterAreas();
}

void selectionManager::Level1() {
  Ref<GameObject> button = EventSystem::selected();
  int number = buttonNumber(button);
  clickSound->play();
  int index = number - 1;
  Ref<GameObject> car = Cars.at(size_t(index));
  if (car->childCount() > 1 && car->child(1)->tag == "lock") {
    Ref<GameObject> lock = car->child(1);
    int price = parseInt(lock->name);
    if (PlayerPrefs::getInt("CointTotal") < price) {
      PlayerPrefs::setInt("notEnough", 1);
      showNotice();
    } else {
      buy(car, lock, price);
    }
  }
  if (PlayerPrefs::getInt("notEnough") == 0) {
    vehiclePicked_ = true;
    startSequence("PickVehicle", &selectionManager::PickVehicle, index, button);
  }
}

// Takes the price, stores the purchase under the lock's name and plays the effects. The caller has
// already checked that the coins cover the price, so the balance does not fall below zero.
void selectionManager::buy(Ref<GameObject> car, Ref<GameObject> lock, int price) {
  int coins = PlayerPrefs::getInt("CointTotal") - price;
  PlayerPrefs::setInt("CointTotal", coins);
  ScoreTExt->text = std::to_string(coins);
  lock->tag = "unlock";
  PlayerPrefs::setInt(lock->name, 1);
  lock->setActive(false);
  Tween::punchScale(car, {1, 1, 1}).time(1);
  unlockEffect->transform().setPosition(lock->transform().position());
  unlockEffect->play();
  // Holds the belt back two seconds so that the purchase effects are seen. The value stays at 2
  // for later picks until the scene starts again.
  waitAmount = 2;
}

// Shown afresh on every refused press, so that a notice that pops as it shows answers each one.
void selectionManager::showNotice() {
  EnoughCoins->setActive(false);
  EnoughCoins->setActive(true);
  startSequence("Notice", &selectionManager::Notice);
}

// Hides the notice after three seconds and clears the flag, which lets vehicles be picked again.
Sequence selectionManager::Notice() {
  co_await wait(3);
  EnoughCoins->setActive(false);
  PlayerPrefs::setInt("notEnough", 0);
}

// After the purchase delay, stores the vehicle and starts its belt. The scene changes two seconds
// into the belt's five-second move, so the vehicle is still travelling when it goes.
Sequence selectionManager::PickVehicle(int index, Ref<GameObject> button) {
  co_await wait(waitAmount);
  PlayerPrefs::setInt("TruckNumber", buttonNumber(button) - 1);
  runBelt(index);
  co_await wait(2);
  SceneManager::loadScene("TruckAssembling");
}

void selectionManager::runBelt(int index) {
  const BeltRun* run = beltFor(index);
  if (!run) return;
  Ref<GameObject> belt = Belts.at(size_t(run->belt));
  belt->child(1)->getComponent<Rotate>()->setEnabled(true);
  belt->child(2)->getComponent<Rotate>()->setEnabled(true);
  Ref<GameObject> item = belt->child(0);
  // The local height is read from the item itself, so it slides sideways only.
  Tween::moveTo(item, {run->x, item->transform().localPosition().y, 0}).local().ease(Ease::Linear).time(5);
  Ref<GameObject> car = Cars.at(size_t(index));
  Tween::moveTo(car, {2 * run->x, car->transform().localPosition().y, 0}).local().ease(Ease::Linear).time(5);
}

void selectionManager::SelectTractor() {
  int number = buttonNumber(EventSystem::selected());
  PlayerPrefs::setInt("TruckNumber", number - 1);
  clickSound->play();
  Ref<GameObject> tractor = Cars.at(size_t(number - 1));
  Tween::punchScale(tractor, {1, 1, 1}).time(1);
  unlockEffect->transform().setPosition(tractor->child(1)->transform().position());
  unlockEffect->play();
  vehiclePicked_ = true;
  startSequence("PickTractor", &selectionManager::PickTractor);
}

Sequence selectionManager::PickTractor() {
  co_await wait(2);
  SceneManager::loadScene("TruckAssembling");
}

// A picked vehicle rides off on its page: the pages stay put, so that the child sees it go.
void selectionManager::Next() {
  if (counter > 0 || vehiclePicked_) return;
  counter = 1;
  for (size_t page = 0; page < Groups.size(); ++page) {
    Tween::moveTo(Groups[page], {-20, 0, 0}).local().ease(Ease::OutBounce).time(0.5f);
    Groups2.at(page)->setActive(false);
  }
  Tween::moveTo(Groups.at(size_t(counter)), {0, 0, 0}).local().ease(Ease::Linear).time(1);
  Groups2.at(size_t(counter))->setActive(true);
}

void selectionManager::Back() {
  if (counter <= 0 || vehiclePicked_) return;
  --counter;
  for (auto& current : Groups2) current->setActive(false);
  for (auto& page : Groups) Tween::moveTo(page, {-20, 0, 0}).local().ease(Ease::OutBounce).time(0.5f);
  Tween::moveTo(Groups.at(size_t(counter)), {0, 0, 0}).local().ease(Ease::OutBounce).time(1);
  Groups2.at(size_t(counter))->setActive(true);
}

void selectionManager::SelectDriver(Ref<GameObject> driver) {
  int number = parseInt(driver->name);
  PlayerPrefs::setInt("DriverNumber", number);
  driverSound->play();
  for (auto& figure : Drivers) {
    figure->setActive(true);
    Tween::moveTo(figure, {0, 0, 0}).local().ease(Ease::Linear).time(0.5f);
  }
  for (size_t seat = 1; seat <= kDriverSeats; ++seat) currentTruck->child(seat)->setActive(false);
  Ref<GameObject> seat = currentTruck->child(size_t(number + 1));
  Tween::moveTo(driver, seat->transform().position()).ease(Ease::Linear).time(0.5f);
  // A pick still on its way to the seat gives way to this one: only one driver ends up seated.
  stopSequence("SeatDriver");
  startSequence("SeatDriver", &selectionManager::SeatDriver, driver, number);
}

// The wait equals the flight time, so the seated figure replaces the flying one just as it
// arrives.
Sequence selectionManager::SeatDriver(Ref<GameObject> driver, int number) {
  co_await wait(0.5);
  currentTruck->child(size_t(number + 1))->setActive(true);
  driver->setActive(false);
}

void selectionManager::LevelSelection() { SceneManager::loadScene("LevelSelection"); }

// Once an area is chosen the camera is on its way there and that area's level loads: a press on
// another area (or the same one again) must not send the camera elsewhere.
void selectionManager::LoadLevel(Ref<GameObject> area) {
  if (areaChosen_) return;
  if (area->child(1)->activeInHierarchy()) {
    showNotice();
    return;
  }
  Ref<HeartBeatAnimationEffect> pulse = area->getComponent<HeartBeatAnimationEffect>();
  pulse->setEnabled(false);
  destroy(Ref<Component>(pulse));
  area->getComponent<SpriteRenderer>()->setSortingOrder(50);
  clickSound->play();
  Tween::scaleTo(area, {2, 2, 2}).time(5);
  Vec3 at = area->transform().position();
  Tween::moveTo(Camera::main()->gameObjectRef(), {at.x, at.y, at.z - 10}).local().ease(Ease::Linear).time(3);
  areaChosen_ = true;
  startSequence("ZoomToArea", &selectionManager::ZoomToArea, area);
}

// Waits for the camera move to end, then stores the background before the driving scene loads.
// Vehicle 2, for example, drives in "Level3"; a number outside 0 to 5 loads no scene.
Sequence selectionManager::ZoomToArea(Ref<GameObject> area) {
  co_await wait(3);
  int view = viewOf(area->name);
  if (view < 0) throw FormatError("map area \"" + area->name + "\" is none of desert, farm, mountain");
  PlayerPrefs::setInt("ViewNumber", view);
  int truck = PlayerPrefs::getInt("TruckNumber");
  if (truck >= 0 && truck < int(std::size(kDrivingScenes))) SceneManager::loadScene(kDrivingScenes[truck]);
}

void selectionManager::Home() { SceneManager::loadScene("main"); }

void selectionManager::TruckSelection() { SceneManager::loadScene("selection"); }

// Expects RandomSounds to hold at least one entry.
void selectionManager::PlayRandomSounds() {
  RandomSounds.at(size_t(Random::range(0, int(RandomSounds.size()))))->play();
}
