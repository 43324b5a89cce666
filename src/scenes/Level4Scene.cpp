// "Level4": the oil tanker. Its hose sucks up spilled barrels beside the start; then a lifter up
// to the refinery road, a ship across the harbour and the finish.
#include "animation/Rotate.h"
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

// The nozzle: two fans spin and a puff of oil shows while it sucks a barrel in.
void hose(LevelBuilder& b) {
  auto nozzle = b.tool("CutterParent", "truck_oil_hose", {5, 4.2f, 0}, {1.4f, 1.8f});
  nozzle->addComponent<Drag>();
  for (int i = 0; i < 2; ++i) {
    auto fan = sprite("Fan" + std::to_string(i), nozzle, "gear", {i ? 0.35f : -0.35f, 0.5f, 0}, {0.5f, 0.5f}, 11);
    auto spin = fan->addComponent<Rotate>();
    spin->speed = 12;
    spin->setEnabled(false);
  }
  auto puff = sparkle("Puff", nozzle, {0, -0.8f, 0});
  puff->startColor = Color::hex(0x3a3a48);
}

void barrels(LevelBuilder& b) {
  for (float x : {9.0f, 11.0f, 13.0f}) {
    auto barrel = sprite("Barrel", b.track(), "truck_oil_tank", {x, b.heightAt(x) + 0.6f, 0}, {1.2f, 0.9f}, -12);
    triggerArea(barrel, "hit", {1.2f, 0.9f});
  }
}

void buildLevel4() {
  LevelBuilder b(3, 560);
  b.road({{-14, 0}, {30, 0}, {40, 1}, {50, 0}, {64, 0}});
  b.road({{64, 3}, {80, 3}, {92, 4.2f}, {100, 4.2f}, {110, 3}, {122, 3}});
  b.road({{138, 3}, {150, 3}, {160, 2}, {200, 2}});
  hose(b);
  barrels(b);
  b.coins(6, 60, 16);
  b.crate(26);
  b.lifter(64);
  b.coins(68, 120, 14);
  b.sign(84);
  b.splash(114);
  b.ship(122, 138);
  b.coins(142, 160, 6);
  b.rocket(146);
  b.finish(172);
}

}  // namespace

void registerLevel4Scene() { SceneManager::registerScene("Level4", buildLevel4); }
