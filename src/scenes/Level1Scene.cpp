// "Level1": the cement mixer's drive. Beside the start the mixer's chute pours concrete into three
// moulds that set into walls; then hills, a crane over a ravine, a rocket and the finish.
#include "animation/RotateHelper.h"
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

// The chute: dragged over a mould it pours (its own dust effect) while its two paddles turn.
void chute(LevelBuilder& b) {
  auto tool = b.tool("hallParti2", "truck_mixer_drum", {6, 4.2f, 0}, {2.2f, 1.7f});
  tool->addComponent<Drag>();
  auto pour = tool->addComponent<ParticleSystem>();
  pour->looping = false;
  pour->burst = 40;
  pour->rate = 0;
  pour->speed = 2;
  pour->gravity = 0.6f;
  pour->startColor = Color::hex(0xb9b2a6);
  pour->shapeAngle = 180;
  sprite("Spout", tool, "truck_oil_hose", {0.9f, -0.6f, 0}, {0.6f, 0.8f}, 9);
  for (int i = 1; i <= 2; ++i) {
    auto paddle = sprite("Paddle" + std::to_string(i), tool, "gear", {i == 1 ? -0.5f : 0.5f, 0, 0}, {0.6f, 0.6f}, 11);
    // Four teeth a loop, short enough that the turn goes the intended way round and long enough
    // that the gear looks the same where the loop starts again.
    auto turn = paddle->addComponent<RotateHelper>();
    turn->FinalScale = {0, 0, -144};
    turn->time = 0.4f;
    turn->loopType = LoopType::Loop;
    turn->setEnabled(false);
  }
}

// A wooden mould on the road: wet concrete shows in it while it pours, then the finished wall.
void mould(LevelBuilder& b, float x) {
  float h = b.heightAt(x);
  auto m = sprite("Mould", b.track(), "concrete_wall", {x, h + 0.55f, 0}, {1.4f, 1.0f}, -9);
  triggerArea(m, "setHand", {1.6f, 1.2f});
  m->getComponent<SpriteRenderer>()->setColor(Color::hex(0x8a8478));
  m->getComponent<SpriteRenderer>()->setEnabled(false);
  auto wall = sprite("Wall", m, "concrete_wall", {0, 0.05f, 0}, {1.4f, 1.1f}, -8);
  wall->setActive(false);
  sprite("MouldOutline", b.track(), "concrete_mould", {x, h + 0.55f, 0}, {1.7f, 1.3f}, -7);
}

void buildLevel1() {
  LevelBuilder b(0, 560);
  b.road({{-14, 0}, {22, 0}, {34, 1.6f}, {42, 1.6f}, {52, 0}, {60, 0}, {66, 0.8f}, {72, 0}, {86, 0}});
  b.road({{96, 0}, {110, 0}, {122, -1.2f}, {134, -1.2f}, {146, 0.4f}, {156, 0.4f}, {200, 0.4f}});
  chute(b);
  for (float x : {10.0f, 12.5f, 15.0f}) mould(b, x);
  b.coins(6, 40, 12);
  b.sign(46);
  b.coins(48, 84, 10);
  b.splash(58);
  b.crane(86, 96);
  b.coins(100, 150, 14);
  b.bush(112);
  b.rocket(128);
  b.stand(140);
  b.balloon(150);
  b.magnet(156);
  b.finish(168);
}

}  // namespace

void registerLevel1Scene() { SceneManager::registerScene("Level1", buildLevel1); }
