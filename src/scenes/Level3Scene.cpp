// "Level3": the fire engine in the snowy mountains. Its water cannon puts out fires on the way and
// its hose sprinkles the smoking embers; then a crane over a gorge, a drawbridge, and the finish.
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

void fires(LevelBuilder& b) {
  auto cannon = b.tool("waterDril", "truck_fire_cannon", {5, 4.2f, 0}, {1.8f, 1.3f});
  cannon->addComponent<Drag>();
  for (float x : {7.5f, 9.5f, 11.5f}) {
    auto fire = confetti("Fire", b.track(), {x, b.heightAt(x) + 0.5f, 0});
    fire->playOnAwake = true;
    fire->looping = true;
    fire->rate = 25;
    fire->burst = 0;
    fire->speed = 1.4f;
    fire->lifetime = 0.7f;
    fire->lifetimeSpread = 0.2f;
    fire->shapeAngle = 18;
    fire->spin = 90;
    fire->gravity = -0.1f;
    fire->sprite = art("sparkle");
    fire->startColor = Color::hex(0xff7a1a);
    fire->endColor = Color::hex(0xffd23c, 0);
    fire->sortingOrder = -11;
    triggerArea(fire->gameObjectRef(), "Finish", {1.2f, 1.2f});
  }
}

// The hose's drops show while it sprinkles an ember.
void embers(LevelBuilder& b) {
  auto hose = b.tool("WaterParent", "truck_oil_hose", {1, 4.4f, 0}, {1.2f, 1.5f});
  hose->addComponent<Drag>();
  for (int i = 0; i < 4; ++i) {
    auto drop = sprite("Drop", hose, "water_splash", {-0.3f + 0.2f * i, -1.0f - 0.2f * (i % 2), 0}, {0.5f, 0.4f}, 11);
    drop->setActive(false);
  }
  for (float x : {17.0f, 19.0f}) {
    auto ember = sprite("Ember", b.track(), "stone", {x, b.heightAt(x) + 0.5f, 0}, {0.9f, 0.6f}, -12);
    ember->getComponent<SpriteRenderer>()->setColor(Color::hex(0xff9a6a));
    triggerArea(ember, "hit", {0.9f, 0.6f});
  }
}

void buildLevel3() {
  LevelBuilder b(2, 560);
  b.road({{-14, 0}, {24, 0}, {36, 1.8f}, {46, 1.8f}, {56, 0.4f}, {76, 0.4f}});
  b.road({{86, 0.4f}, {100, 0.4f}, {112, -0.6f}, {124, -0.6f}});
  b.road({{125, -0.6f}, {140, -0.6f}, {150, 0.6f}, {160, 0.6f}, {200, 0.6f}});
  fires(b);
  embers(b);
  b.coins(6, 74, 18);
  b.sign(40);
  b.splash(64);
  b.crane(76, 86);
  b.chain(88, 98);
  b.coins(90, 120, 8);
  b.balloon(108);
  b.underpass(124, 1);
  b.coins(130, 160, 8);
  b.stand(146);
  b.finish(170);
}

}  // namespace

void registerLevel3Scene() { SceneManager::registerScene("Level3", buildLevel3); }
