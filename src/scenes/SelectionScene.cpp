// "selection": two pages of vehicle cards over four conveyor belts; locked vehicles carry a lock
// named by its price in coins. A pick sends the vehicle off on its belt to the workshop.
#include "animation/Rotate.h"
#include "platform/core/Bind.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "scenes/VehicleLocks.h"
#include "shell/NoticePop.h"
#include "shell/selectionManager.h"
#include "shell/SoundManager.h"

using namespace pf;
using namespace scenes;

namespace {

// Canvas units per world unit: the pages hold their cards in world units, so a page parked at
// x = -20 or 20 is off screen.
constexpr float kCanvasPerWorld = 72;

struct Vehicle {
  const char* picture;
  int price;  // 0: free
};
// One race brings 10 to 20 coins, so it buys the cheapest.
constexpr Vehicle kVehicles[] = {
    {"truck_mixer_full", 0}, {"truck_dump_full", 0},    {"truck_fire_full", 10},
    {"truck_oil_full", 20},  {"truck_builder_full", 30}, {"truck_tractor_full", 0},
};
constexpr int kTractor = 5;
constexpr int kPerPage = 3;

Ref<GameObject> lockWithPrice(Ref<GameObject> card, int price) {
  auto lock = image(std::to_string(price), card, "lock", {0, 0.1f}, {1.3f, 1.5f});
  lock->tag = "lock";
  auto label = image("PriceTag", lock, "coin_counter", {0, -1.15f}, {2.2f, 0.68f});
  label->getComponent<Image>()->raycastTarget = false;
  text("Price", label, std::to_string(price), {0.25f, 0}, {1.3f, 0.6f}, 0.5f);
  return lock;
}

// Card `index` on its page: the vehicle picture as child 0, the lock or the tractor's star as child 1.
Ref<GameObject> vehicleCard(Ref<GameObject> page, int index, Ref<selectionManager> manager) {
  const Vehicle& v = kVehicles[index];
  Vec2 at{-4.7f + 4.7f * float(index % kPerPage), 0.7f};  // the outer ones clear of the page arrows
  auto onPress = index == kTractor ? std::function<void()>(bind(manager, &selectionManager::SelectTractor))
                                   : std::function<void()>(bind(manager, &selectionManager::Level1));
  auto pressed = button(std::to_string(index + 1), page, "panel", at, {4.5f, 3.6f}, onPress);
  auto card = pressed->gameObjectRef();
  // A pressed card is drawn last, so that a picked one rides off over its neighbours.
  pressed->onClick.push_back([card] { card->setSiblingIndex(int(card->parentPtr()->childCount())); });
  auto picture = image("Picture", card, v.picture, {0, 0.1f}, {3.9f, 2.9f});
  picture->getComponent<Image>()->raycastTarget = false;
  pulse(picture, 1.05f, 0.6f + 0.4f * float(index));
  if (v.price > 0) lockWithPrice(card, v.price);
  if (index == kTractor) image("Star", card, "star", {1.7f, 1.35f}, {0.9f, 0.9f})->getComponent<Image>()->raycastTarget = false;
  return card;
}

// Belt `i`: child 0 the item it carries, children 1 and 2 its rollers, idle until it runs.
Ref<GameObject> belt(int i, const char* item) {
  auto b = sprite("Belts" + std::to_string(i), {}, "belt", {-6.6f + 4.4f * float(i), -3.3f, 0}, {4, 0.84f}, 2);
  sprite("Item", b, item, {0, 0.76f, 0}, {0.9f, 0.9f}, 4);  // standing on the belt picture
  float turn = i < 2 ? -6.0f : 6.0f;  // belts 0 and 1 run right, 2 and 3 left
  for (float x : {-1.6f, 1.6f}) {
    auto roller = sprite("Roller", b, "roller", {x, 0, 0}, {0.62f, 0.62f}, 3);
    auto spin = roller->addComponent<Rotate>();
    spin->speed = turn;
    spin->setEnabled(false);
  }
  return b;
}

Ref<GameObject> pageSwitch(const char* holder, const char* name, Ref<GameObject> ui, const char* picture, float x,
                           Ref<selectionManager> manager, void (selectionManager::*op)()) {
  auto group = createUIObject(holder, ui, {130, 130}, {x, 40});
  auto b = button(name, group, picture, {0, 0}, {120, 120}, bind(manager, op));
  b->onClick.push_back(bind(manager, &selectionManager::PlayRandomSounds));
  pulse(b->gameObjectRef(), 1.1f, 0.5f);
  return group;
}

void buildSelection() {
  mainCamera();
  background("bg_belt_hall");
  auto sounds = soundManager();
  settingsLoader(sounds);

  auto manager = selectionManagerObject({0, 0, 0}, {"jump", "balloon", "start"});

  const char* items[] = {"gear", "star", "coin", "spring"};
  for (int i = 0; i < 4; ++i) manager->Belts.push_back(belt(i, items[i]));

  auto ui = canvas("Canvas");
  auto pages = createUIObject("Pages", ui, {17.8f, 10});
  pages->transform().setLocalScale({kCanvasPerWorld, kCanvasPerWorld, 1});
  for (int p = 0; p < 2; ++p) {
    auto page = createUIObject("Groups" + std::to_string(p), pages, {17.8f, 10}, {p == 0 ? 0.0f : 20.0f, 0});
    manager->Groups.push_back(page);
    for (int i = p * kPerPage; i < (p + 1) * kPerPage; ++i) {
      auto card = vehicleCard(page, i, manager);
      manager->Cars.push_back(card);
      if (kVehicles[i].price > 0) manager->locks.push_back(card->child(1));
    }
  }
  // Inside the screen's edge also at the top of their pulse.
  manager->Groups2.push_back(pageSwitch("Groups20", "Next", ui, "btn_next", 565, manager, &selectionManager::Next));
  manager->Groups2.push_back(pageSwitch("Groups21", "Back", ui, "btn_back", -565, manager, &selectionManager::Back));
  manager->Groups2[1]->setActive(false);

  auto counter = image("CoinCounter", ui, "coin_counter", {450, 290}, {320, 100});
  // Five digits fit on one line also in the fallback font, the widest of them.
  manager->ScoreTExt = text("ScoreTExt", counter, "0", {36, 0}, {224, 80}, 56);
  auto home = button("Home", ui, "btn_home", {-560, 280}, {110, 110}, bind(manager, &selectionManager::Home));
  home->onClick.push_back(bind(manager, &selectionManager::PlayRandomSounds));

  auto notice = image("EnoughCoins", ui, "notice_coins", {0, 40}, {520, 300});
  notice->getComponent<Image>()->raycastTarget = false;  // the cards stay pressable beside it
  notice->addComponent<NoticePop>();  // the too dear vehicle's answer to the touch
  notice->setActive(false);
  manager->EnoughCoins = notice;
}

}  // namespace

std::vector<std::string> scenes::vehicleLockKeys() {
  std::vector<std::string> keys;
  for (const Vehicle& v : kVehicles)
    if (v.price > 0) keys.push_back(std::to_string(v.price));
  return keys;
}

void registerSelectionScene() {
  SceneManager::registerScene("selection", buildSelection);
  SceneManager::registerAlias("Selection", "selection");
}
