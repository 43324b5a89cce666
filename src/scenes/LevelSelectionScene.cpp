// "LevelSelection": the map with three areas, each banded until its level is finished. An open
// area pulses; a tap zooms onto it and starts the chosen vehicle's driving level.
#include "animation/HeartBeatAnimationEffect.h"
#include "levels/Drag.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GatePrefab.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "shell/MainPage.h"
#include "shell/NoticePop.h"
#include "shell/selectionManager.h"

using namespace pf;
using namespace scenes;

namespace {

constexpr Vec2 kAreaSize{5.74f, 4.34f};
constexpr Vec2 kMapSize{19.2f, 10.8f};
constexpr float kSeaMargin = 6;  // the zoom onto an outer area looks this far past the map's edge

struct Area {
  const char* name;
  const char* picture;
  Vec3 position;  // from the map's centre
};
constexpr Area kAreas[] = {
    {"desert", "map_desert", {-6.2f, -1.0f, 0}},
    {"farm", "map_farm", {0, 1.4f, 0}},
    {"mountain", "map_mountain", {6.2f, -1.0f, 0}},
};

// The area takes presses even while banded, so that a tap on a locked one shows the notice.
// Child 0 is its flag, child 1 its band; the pulse waits for the area to open.
Ref<GameObject> area(const Area& a) {
  auto obj = sprite(a.name, {}, a.picture, a.position, kAreaSize, 5);
  obj->tag = "sponge";
  obj->addComponent<BoxCollider2D>()->setSize(kAreaSize);
  obj->addComponent<Drag>()->isStop = true;  // the map stays put
  pulse(obj, 1.06f, 0.3f);
  obj->getComponent<HeartBeatAnimationEffect>()->setEnabled(false);
  // Above the pressed area, which is lifted to order 50 for its zoom.
  sprite("Flag", obj, "finish_flag", {1.9f, 1.3f, 0}, {1.0f, 1.5f}, 52);
  sprite("Band", obj, "band", {0, 0, 0}, {6.0f, 1.6f}, 7);
  return obj;
}

// The lock, and the way to open it: a big race button that starts the race whose finish opens
// the desert (on a fresh save every area is locked, and the map would be a dead end).
Ref<GameObject> lockedNotice(Ref<GameObject> ui) {
  auto notice = image("EnoughCoins", ui, "panel", {0, 40}, {460, 320});
  notice->getComponent<Image>()->raycastTarget = false;  // the other areas stay pressable
  image("Lock", notice, "lock", {-100, 0}, {150, 175})->getComponent<Image>()->raycastTarget = false;
  auto race = button("Race", notice, "btn_race", {100, 0}, {180, 180}, startRace);
  answerTouch(race);
  pulse(race->gameObjectRef(), 1.12f, 0.2f);
  notice->addComponent<NoticePop>();  // the locked area's answer to the touch
  notice->setActive(false);
  return notice;
}

// The sea goes on past the map's edges, where the zoom onto an outer area looks.
void seaAround() {
  const float sideW = kSeaMargin, sideH = kMapSize.y + 2 * 1.5f;
  for (float side : {-1.0f, 1.0f})
    sprite("Sea", {}, "sea_side", {side * (kMapSize.x + sideW) / 2, 0, 5}, {sideW + 0.02f, sideH}, -101);
  sprite("Sea", {}, "sea_top", {0, (kMapSize.y + 1.5f) / 2, 5}, {kMapSize.x + 0.02f, 1.52f}, -101);
  sprite("Sea", {}, "sea_bottom", {0, -(kMapSize.y + 1.5f) / 2, 5}, {kMapSize.x + 0.02f, 1.52f}, -101);
}

void buildLevelSelection() {
  mainCamera();
  sprite("Background", {}, "bg_map", {0, 0, 5}, kMapSize, -100);
  seaAround();
  auto sounds = soundManager();
  settingsLoader(sounds);
  parentalGate();  // the title page's promotion tile shows here too and opens its link through it

  auto manager = selectionManagerObject({0, 3.6f, 0}, {"balloon", "start", "jump"});
  manager->unlockEffect->lifetime = 1.2f;  // over before the second opening pass plays it again
  manager->unlockEffect->lifetimeSpread = 0.3f;
  for (const Area& a : kAreas) manager->Belts.push_back(area(a)->child(1));

  auto ui = canvas("Canvas");
  manager->EnoughCoins = lockedNotice(ui);
  answerTouch(button("Home", ui, "btn_home", {-560, 280}, {110, 110}, bind(manager, &selectionManager::Home)));
  answerTouch(button("TruckSelection", ui, "btn_back", {-420, 280}, {110, 110},
                     bind(manager, &selectionManager::TruckSelection)));
}

}  // namespace

void registerLevelSelectionScene() { SceneManager::registerScene("LevelSelection", buildLevelSelection); }
