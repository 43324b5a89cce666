#pragma once
// A small driving level for the tests: the first vehicle placed by the level start on a flat road,
// the level scripts with their buttons, panels and backgrounds, the sound slots and the kit's game
// manager. Registered under every driving scene name, so a test picks the scene it needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/CarController.h"
#include "driving/CarInput.h"
#include "driving/DeadTrigger.h"
#include "driving/Level1Manager.h"
#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/kit/GameManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Prefabs.h"
#include "scenes/Vehicles.h"
#include "shell/SoundManager.h"

namespace driving_test {

using namespace pf;

inline const char* const kScenes[] = {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "RacingLevel"};
constexpr float kRoadTop = -1.1f;
inline float raceSpeed = 300;  // the race manager's forward speed in the next level built

inline Ref<GameObject> plain(std::string name, Ref<GameObject> parent = {}) {
  return GameObject::create(std::move(name), parent);
}

inline Ref<GameObject> uiImage(std::string name) {
  auto obj = plain(std::move(name));
  obj->addComponent<Image>();
  return obj;
}

// A static box; a trigger when `trigger`.
inline Ref<BoxCollider2D> block(Ref<GameObject> obj, Vec2 at, Vec2 size, bool trigger) {
  obj->transform().setPosition(at);
  auto box = obj->addComponent<BoxCollider2D>();
  box->setSize(size);
  box->setTrigger(trigger);
  return box;
}

inline void buildLevel() {
  scenes::mainCamera();
  scenes::soundManager();
  auto road = plain("Road");
  block(road, {0, kRoadTop - 0.5f}, {400, 1}, false);

  auto kit = plain("GameManager")->addComponent<GameManager>();
  kit->loseMenu = plain("LoseMenu");
  kit->loseMenu->setActive(false);

  auto start = plain("StartPoint")->addComponent<StartPoint>();
  start->cars = {scenes::vehicleTemplate(0), scenes::vehicleTemplate(3)};
  start->leftButton = uiImage("leftButton");
  start->Rightutton = uiImage("Rightutton");
  start->particles = {plain("particles0"), plain("particles1")};
  for (auto& p : start->particles) p->setActive(false);
  start->LevelUp = plain("LevelUp");
  start->LevelUp->setActive(false);

  plain("CarInput")->addComponent<CarInput>();

  auto race = plain("RacingManager")->addComponent<RacingManager>();
  race->maxspeed222222222222 = raceSpeed;
  for (int i = 0; i < 3; ++i) {
    race->BackGrounds.push_back(plain("BackGrounds" + std::to_string(i)));
    race->BackGrounds2.push_back(plain("BackGrounds2" + std::to_string(i)));
  }
  race->ScoreTExt = plain("ScoreTExt")->addComponent<Text>();
  race->LevelUpPop = plain("LevelUpPop");
  race->LevelUpPop->setActive(false);
  race->fullScreenEffect = scenes::confetti("fullScreenEffect", {}, {});

  if (SceneManager::activeSceneName() != "RacingLevel") return;
  auto mud = plain("Level1Manager")->addComponent<Level1Manager>();
  mud->MudSound = scenes::audio("MudSound", {}, "soap");
  mud->RandomSounds = {scenes::audio("Cheer0", {}, "completion"), scenes::audio("Cheer1", {}, "tool_done")};
  mud->FullScreenEffect = scenes::confetti("FullScreenEffect", {}, {});
  mud->LevelUP = plain("LevelUP");
  mud->LevelUP->setActive(false);
}

class LevelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : kScenes) SceneManager::registerScene(name, buildLevel);
  }
  void SetUp() override { Log::clear(); }
  void TearDown() override { Time::setTimeScale(1); }

  // Loads `scene` and lets the vehicle settle on the road.
  void play(const char* scene = "Level2") {
    world.loadScene(scene);
    world.seconds(1);
  }
  StartPoint& start() { return *StartPoint::Instance; }
  Ref<GameObject> body() { return start().carBody(); }
  Rigidbody2D& rb() { return start().carRigidbody(); }
  CarController& car() { return start().carController(); }
  Ref<GameObject> find(std::string_view name) {
    Ref<GameObject> found;
    GameObject::forEachRoot([&](const GameObject& root) {
      root.visit([&](const GameObject& o) {
        if (!found && o.name == name) found = Ref<GameObject>(&o);
        return !found;
      });
    });
    return found;
  }
  bool active(std::string_view name) { return find(name)->activeInHierarchy(); }
  // A static trigger object built into the running level.
  Ref<GameObject> triggerAt(std::string name, std::string tag, Vec2 at, Vec2 size = {1, 1}) {
    Ref<GameObject> obj;
    world.build([&] {
      obj = plain(std::move(name));
      obj->tag = std::move(tag);
      block(obj, at, size, true);
    });
    return obj;
  }
  // Just above the road, under the vehicle's middle: the hull meets it, the roof sensor does not.
  Vec2 underCar() { return {body()->transform().position().x, kRoadTop + 0.6f}; }

  TestWorld world;
};

}  // namespace driving_test
