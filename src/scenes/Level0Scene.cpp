// "Level0": the builder's truck in the desert. At the start a pallet of bricks fills the gaps of a
// wall; then a drawbridge over a dry river, a lifter up a cliff, crates to knock over and a rocket
// flight along the plateau to the finish. It opens with the decoration screen or the track choice.
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/DecorationKit.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

// Bricks dragged onto a gap fill it: the gap is hidden, the brick behind it shows.
void brickWall(LevelBuilder& b) {
  float h = b.heightAt(12);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      Vec3 at{10.5f + col * 1.3f + (row % 2) * 0.65f, h + 0.6f + row * 0.62f, 0};
      sprite("Brick", b.track(), "truck_builder_pallet", at, {1.25f, 0.6f}, -12);
      if ((row + col) % 3 != 1) continue;
      auto gap = sprite("Gap", b.track(), "truck_builder_pallet", at, {1.3f, 0.65f}, -11);
      triggerArea(gap, "Finish", {1.2f, 0.55f});
      gap->getComponent<SpriteRenderer>()->setColor(Color{0.15f, 0.1f, 0.1f, 0.8f});
    }
  auto pallet = b.tool("hallParti", "truck_builder_pallet", {7, 4.4f, 0}, {1.8f, 0.8f});
  pallet->addComponent<Drag>();
  auto dust = pallet->addComponent<ParticleSystem>();
  dust->looping = false;
  dust->burst = 30;
  dust->rate = 0;
  dust->speed = 2.5f;
  dust->shapeAngle = 180;
  dust->startColor = Color::hex(0xe0b070, 0.9f);
  dust->endColor = Color{1, 1, 1, 0};
}

void buildLevel0() {
  LevelBuilder b(4, 560);
  b.road({{-14, 0}, {24, 0}, {32, 1.2f}, {40, 0}, {52, 0}});
  b.road({{53, 0}, {70, 0}, {80, -1}, {96, -1}});
  b.road({{96, 2.5f}, {104, 2.5f}, {112, 3.5f}, {120, 2.5f}, {245, 2.5f}});
  brickWall(b);
  b.coins(6, 50, 14);
  b.crate(36);
  b.underpass(52, 1);
  b.coins(60, 94, 10);
  b.splash(74);
  b.sign(88);
  b.lifter(96);
  b.coins(100, 130, 8);
  b.stand(110);
  b.longRocket(126);
  b.crate(150);
  b.balloon(170);
  b.coins(140, 200, 12);
  b.finish(212);
  decorationScreen(b, 4, {b.track()->findChild("hallParti")});
}

}  // namespace

void registerLevel0Scene() { SceneManager::registerScene("Level0", buildLevel0); }
