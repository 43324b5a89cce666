// "Level2": the tractor on the farm. A sprayer waters the crops and shakes the apples down from
// a tree; then a ship across the pond, bumps and the finish.
#include "animation/MoveHelperGen.h"
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

// The sprayer's drops show while it waters.
void sprayer(LevelBuilder& b) {
  auto tool = b.tool("SprayParent", "truck_oil_hose", {5, 4.3f, 0}, {1.3f, 1.6f});
  tool->addComponent<Drag>();
  for (int i = 0; i < 5; ++i) {
    auto drop = sprite("Drop", tool, "water_splash", {-0.4f + 0.2f * i, -1.1f - 0.15f * (i % 2), 0}, {0.5f, 0.4f}, 11);
    drop->setActive(false);
  }
}

// Crops to water and apples that wiggle on the tree until the spray shakes them down.
void orchard(LevelBuilder& b) {
  float h = b.heightAt(12);
  for (int i = 0; i < 4; ++i)
    triggerArea(sprite("Crop", b.track(), "crop", {9.0f + 1.4f * i, h + 0.5f, 0}, {1, 1}, -12), "hit", {1, 1});
  sprite("Tree", b.track(), "apple_tree", {15, h + 2.4f, 0}, {4, 5}, -14);
  for (int i = 0; i < 3; ++i) {
    auto apple = sprite("Apple", b.track(), "apple", {14.0f + 1.0f * i, h + 3.4f + 0.3f * (i % 2), 0}, {0.6f, 0.6f}, -13);
    triggerArea(apple, "lock", {0.6f, 0.6f});
    apple->addComponent<Rigidbody2D>()->setGravityScale(0);
    auto wiggle = apple->addComponent<MoveHelperGen>();
    wiggle->FinalScale = apple->transform().localPosition() + Vec3{0.1f, 0, 0};
    wiggle->time = 0.4f;
    wiggle->loopType = LoopType::PingPong;
  }
}

void buildLevel2() {
  LevelBuilder b(5, 380);
  b.road({{-14, 0}, {26, 0}, {34, 1}, {38, 1}, {46, 0}, {54, 0.6f}, {62, 0}, {80, 0}});
  b.road({{94, 0}, {108, 0}, {118, 1.4f}, {126, 1.4f}, {136, 0}, {200, 0}});
  sprayer(b);
  orchard(b);
  b.coins(6, 78, 18);
  b.bush(40);
  b.stand(58);
  b.ship(80, 94);
  b.coins(98, 160, 16);
  b.splash(104);
  b.crate(130);
  b.rocket(142);
  b.magnet(150);
  b.finish(172);
}

}  // namespace

void registerLevel2Scene() { SceneManager::registerScene("Level2", buildLevel2); }
