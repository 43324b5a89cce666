// "Level5": the dump truck at the quarry. A digger fills the truck from a pile of earth while
// stones tumble down the chute behind; then a ship across the flooded pit, a crane and the finish.
#include "driving/StoneCreator.h"
#include "levels/Drag.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

// The digger nods its arm; the pile loses a clod every 0.3 s of digging. The pile lies just ahead
// of the start: the dig draws the truck up beside it while the camera waits where it was, so the
// truck must stay in the view from the start, on a 4:3 screen too.
constexpr float kPileX = 5.5f;

void digger(LevelBuilder& b) {
  auto arm = b.tool("DiggerParent", "truck_builder_crane", {2, 4.3f, 0}, {2.4f, 1.4f});
  arm->addComponent<Drag>();
  auto nod = arm->addComponent<Animation>();
  nod->playAutomatically = false;
  Vec3 r{0, 0, 0};
  nod->clips.push_back({"Dig", {{"", AnimatedProperty::Rotation, {{0, r}, {0.4f, {0, 0, -25}}, {0.8f, r}, {1.2f, {0, 0, -25}}, {1.6f, r}}}}});
  float h = b.heightAt(kPileX);
  auto pile = sprite("Pile", b.track(), "mud_splash", {kPileX, h + 0.9f, 0}, {3, 1.6f}, -12);
  triggerArea(pile, "nut", {3, 1.6f});
  for (int i = 0; i < 3; ++i) sprite("Clod", pile, "stone", {-0.8f + 0.8f * i, 0.7f, 0}, {0.7f, 0.5f}, -11);
}

// Stones tumble onto a heap of earth behind the road and roll down into a pile at its foot. They
// and the heap's slope are on a layer of their own that meets nothing else, so that no stone
// reaches the road or the vehicle.
void quarry(LevelBuilder& b) {
  int quarry = Layers::add("Quarry");
  for (int layer = 0; layer < Layers::kCount; ++layer) Layers::setCollision(quarry, layer, layer == quarry);
  float h = b.heightAt(30);
  auto chute = GameObject::create("StoneCreator", b.track());
  chute->transform().setPosition({26.5f, h + 6, 0});
  auto creator = chute->addComponent<StoneCreator>();
  creator->stone = Template{"Stone", [quarry] {
                              auto s = sprite("Stone", {}, "stone", {}, {0.8f, 0.6f}, -30);
                              s->layer = quarry;
                              s->addComponent<CircleCollider2D>()->setRadius(0.3f);
                              s->addComponent<Rigidbody2D>()->setGravityScale(0.6f);
                              return s;
                            }};
  sprite("Heap", b.track(), "mud_splash", {29.5f, h + 1.2f, 0}, {7, 2.8f}, -31);
  auto slope = GameObject::create("HeapSlope", b.track());
  slope->layer = quarry;
  slope->transform().setPosition({29.5f, h + 1.6f, 0});
  slope->transform().setEulerAngles({0, 0, -18});
  slope->addComponent<BoxCollider2D>()->setSize({6.5f, 0.4f});
  auto foot = GameObject::create("HeapFoot", b.track());
  foot->layer = quarry;
  foot->transform().setPosition({33, h + 0.6f, 0});
  foot->addComponent<BoxCollider2D>()->setSize({0.4f, 2});
}

void buildLevel5() {
  LevelBuilder b(1, 560);
  b.road({{-14, 0}, {24, 0}, {34, 1.4f}, {44, 1.4f}, {54, 0}, {70, 0}});
  b.road({{86, 0}, {100, 0}, {110, 1.2f}, {118, 1.2f}, {128, 0}, {136, 0}});
  b.road({{146, 0}, {160, 0}, {170, -0.8f}, {210, -0.8f}});
  digger(b);
  quarry(b);
  b.coins(6, 68, 16);
  b.crate(48);
  b.ship(70, 86);
  b.coins(90, 134, 12);
  b.bush(104);
  b.crane(136, 146);
  b.coins(150, 170, 6);
  b.magnet(164);
  b.finish(182);
}

}  // namespace

void registerLevel5Scene() { SceneManager::registerScene("Level5", buildLevel5); }
