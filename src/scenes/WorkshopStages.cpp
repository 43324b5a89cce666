// What each group of workshop stages brings into a bay: its tools (waiting off screen until their
// stage calls them in), its spot sets and its panels. Names and tags are the ones the workshop
// scripts test.
#include <string>
#include <vector>

#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolCollider485.h"
#include "workshop/ToolDrag1.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace scenes {

namespace order = workshop_order;

Ref<BoxCollider2D> triggerBox(Ref<GameObject> obj, Vec2 size, bool on) {
  auto box = obj->addComponent<BoxCollider2D>();
  box->setSize(size);
  box->setTrigger(true);
  box->setEnabled(on);
  return box;
}

Ref<CircleCollider2D> triggerCircle(Ref<GameObject> obj, float radius, bool on) {
  auto circle = obj->addComponent<CircleCollider2D>();
  circle->setRadius(radius);
  circle->setTrigger(true);
  circle->setEnabled(on);
  return circle;
}

Ref<GameObject> hiddenImage(std::string name, Ref<GameObject> parent, std::string_view art, Vec2 at, Vec2 size) {
  auto obj = image(std::move(name), parent, art, at, size);
  obj->setActive(false);
  return obj;
}

Ref<GameObject> spots(std::string name, Ref<GameObject> parent, std::string_view art, const char* tag,
                      const std::vector<Vec2>& places, Vec2 size, bool armed) {
  auto set = GameObject::create(std::move(name), parent);
  for (size_t i = 0; i < places.size(); ++i) {
    auto spot = sprite(tag + std::to_string(i), set, art, {places[i].x, places[i].y, 0}, size, order::kPieces);
    spot->tag = tag;
    triggerBox(spot, size, armed);
  }
  return set;
}

// Falling water, on while its stage runs.
Ref<ParticleSystem> water(std::string name, Ref<GameObject> parent, Vec3 at) {
  auto ps = sparkle(std::move(name), parent, at);
  ps->looping = true;
  ps->burst = 0;
  ps->rate = 40;
  ps->gravity = 2;
  ps->speed = 1.5f;
  ps->sprite = art("spot_water");
  ps->size = 0.2f;
  return ps;
}

void pulseWhileIdle(Ref<GameObject> obj, bool on) {
  auto beat = obj->addComponent<ScaleHelper2>();
  beat->FinalScale = obj->transform().localScale() * 1.1f;
  beat->loopType = LoopType::PingPong;
  beat->time = 0.6f;
  beat->setEnabled(on);
}

Ref<GameObject> workshopTool(std::string name, std::string_view art, Vec3 at, Vec2 size, const char* contact,
                             float contactRadius, Ref<GameObject> parent) {
  auto tool = sprite(std::move(name), parent, art, at, size, order::kTools);
  tool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(tool, size);
  tool->addComponent<ToolDragNNew>();
  if (contact) {
    auto tip = GameObject::create(contact, tool);
    tip->layer = Layers::IgnoreRaycast;
    tip->addComponent<ToolCollider485>();
    triggerCircle(tip, contactRadius);
    tip->setActive(false);
  }
  return tool;
}

// ---------------------------------------------------------------- washing and cleaning

void washingPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  m.SoapTool = workshopTool("soapTool", "tool_soap", {kOffRight, 1.83f, 0}, {1.4f, 1.0f}, "SoapCollider", 0.4f);
  pulseWhileIdle(m.SoapTool, true);
  // The water gun lies ready on the floor; the other tools wait off screen for their stage.
  m.WaterTool = workshopTool("WaterTool", "tool_water_gun", {2.33f, -2.18f, 0}, {1.6f, 1.2f}, "WaterCollider", 0.45f);
  m.ClothTool = workshopTool("cloth", "tool_cloth", {kOffRight, -2.18f, 0}, {1.3f, 1.0f}, "ClothCollider", 0.45f);
  pulseWhileIdle(m.ClothTool, false);
  m.Cloth2 = workshopTool("cloth2", "tool_cloth", {kOffRight, 1.8f, 0}, {1.3f, 1.0f}, "ClothCollider2", 0.45f);
  m.BlorTool = workshopTool("blorTool", "tool_blower", {kOffRight, 1.57f, 0}, {1.6f, 1.2f}, "blorCollider", 0.5f);
  m.Broom = workshopTool("Broom", "tool_broom", {kOffRight, 0.26f, 0}, {1.0f, 2.0f}, "broomCollider", 0.45f);
  m.Wiper = workshopTool("Wiper", "tool_wiper", {kOffRight, 0.52f, 0}, {1.2f, 1.2f}, "wiperCollider", 0.45f);
  m.SpiderTool = workshopTool("SpiderTool", "tool_brush", {kOffRight, 0.52f, 0}, {1.0f, 1.6f}, "SpiderCollider", 0.45f);

  // The sponge slides along the vehicle's top; the foam follows it.
  auto sponge = sprite("sponge", {}, "tool_sponge", {-5.64f, 2, 0}, {1.3f, 0.9f}, order::kTools);
  sponge->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(sponge, {1.3f, 0.9f});
  auto foam = sparkle("SpongeFoam", {}, {-5.64f, 2, 0});
  foam->looping = true;
  foam->rate = 12;
  sponge->addComponent<ToolDrag1>()->spongeParticles = foam;
  // Only the mixer's bay counts what the sponge rubs.
  sponge->setActive(SceneManager::activeSceneName() == "Cem2");
  m.Sponge = sponge;

  // The shower and the rollers of the car wash, waiting left and above.
  m.WaterPipes = sprite("WaterPipes", {}, "workshop_pipes", {0, 4.55f, 0}, {7, 1}, order::kTools - 2);
  auto pipesSway = m.WaterPipes->addComponent<MoveHelperGen>();
  pipesSway->FinalScale = {0.5f, 4.55f, 0};
  pipesSway->time = 0.5f;
  pipesSway->loopType = LoopType::PingPong;
  pipesSway->setEnabled(false);
  m.waterPipes = sprite("waterPipes", {}, "workshop_shower", {0.4f, 7.5f, 0}, {2.4f, 1.2f}, order::kTools - 1);
  m.waterPipes->setActive(false);
  auto shower = water("Shower", m.waterPipes, {0, -0.5f, 0});
  shower->gameObject().setActive(false);
  auto spray = water("WaterParticles", {}, {-0.47f, 2.4f, 0});
  spray->playOnAwake = true;
  spray->gameObject().setActive(false);
  m.WaterParticles = spray->gameObjectRef();
  auto frame = GameObject::create("RollerFrame");
  frame->transform().setLocalPosition({-14, -0.6f, 0});
  Ref<GameObject>* rollers[2] = {&m.Roller1, &m.Roller2};
  for (int i = 0; i < 2; ++i) {
    auto roller = sprite("Roller" + std::to_string(i + 1), frame, "wash_roller", {-2.6f + 5.2f * float(i), 0.8f, 0},
                         {1.2f, 3.6f}, order::kTools - 1);
    triggerBox(roller, {1.2f, 3.6f}, false);
    auto sway = roller->addComponent<MoveHelperGen>();
    sway->FinalScale = roller->transform().localPosition() + Vec3{0.6f, 0, 0};
    sway->loopType = LoopType::PingPong;
    sway->setEnabled(false);
    roller->addComponent<Animation>()->playAutomatically = false;
    sprite("Spray", roller, "spot_water", {0, 1.6f, 0}, {0.6f, 0.6f}, order::kTools)->setActive(false);
    *rollers[i] = roller;
  }
  m.sr1 = m.Roller1->getComponent<SpriteRenderer>();
  m.sr2 = m.Roller2->getComponent<SpriteRenderer>();
  m.sp1 = art("wash_roller");
  m.sp2 = art("wash_roller_turned");
  auto rollerButton = hiddenImage("RollerButton", ui, "btn_roller", kHoldButtonAt, {170, 170});
  pulseWhileIdle(rollerButton, true);
  auto hold = rollerButton->addComponent<EventTrigger>();
  hold->down.push_back(bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::StartRoller));
  hold->up.push_back(bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::StopRoller));
  m.RollerButton = rollerButton;

  // The second wash pass and the sweeping chain.
  std::vector<Vec2> onVehicle = {{-1.8f, 0.2f}, {-0.6f, 1.0f},  {0.6f, 0.4f},
                                 {1.7f, 0.9f},  {-1.0f, -0.5f}, {1.2f, -0.4f}};
  m.SoapBubblesParen2 = spots("SoapBubblesParen2", {}, "spot_foam", "soapBubble2", onVehicle, {0.8f, 0.8f}, false);
  for (size_t i = 0; i < m.SoapBubblesParen2->childCount(); ++i) {
    auto spot = m.SoapBubblesParen2->child(i);
    spot->getComponent<SpriteRenderer>()->setEnabled(false);
    spot->getComponent<BoxCollider2D>()->setEnabled(false);
    triggerCircle(spot, 0.4f, false);
  }
  m.DustParent2 = spots("DustParent2", {}, "spot_dust", "dust", onVehicle, {1.1f, 0.8f}, false);
  m.DustParent2->setActive(false);
  m.BinItemParnt = GameObject::create("BinItemParnt", m.Part2);
  for (float x : {-7.9f, -2.2f, 3.0f}) {
    auto item = sprite("Bolt", m.BinItemParnt, "nut", {x, -2.3f, 0}, {0.5f, 0.5f}, order::kPieces);
    triggerCircle(item, 0.25f, false);
    pulseWhileIdle(item, false);
  }
  m.DustParentZ = spots("DustParentZ", m.Part2, "spot_garbage", "garbage",
                        {{-2.6f, -3.4f}, {-7.8f, -3.9f}, {3.0f, -3.6f}, {5.9f, -4.4f}}, {0.9f, 0.6f}, false);
  for (size_t i = 0; i < m.DustParentZ->childCount(); ++i)
    sprite("Crumbs", m.DustParentZ->child(i), "spot_dust", {0, 0.3f, 0}, {0.6f, 0.4f}, order::kPieces + 1)
        ->setActive(false);
  m.WaterParentZ = spots("WaterParentZ", m.Part2, "spot_puddle", "nut",
                         {{-2.9f, -4.4f}, {2.9f, -4.5f}, {-6.8f, -4.5f}, {6.0f, -2.3f}}, {1.2f, 0.5f}, false);
  m.SpiderParentZ = spots("SpiderParentZ", m.Part2, "spot_cobweb", "steel",
                          {{-8.1f, 4.3f}, {6.3f, 4.3f}, {-8.1f, -0.4f}, {-2.9f, 3.6f}}, {1.4f, 1.4f}, false);
  m.MirrorPopUp = hiddenImage("MirrorPopUp", ui, "workshop_mirror", {0, 40}, {420, 320});
}

// ---------------------------------------------------------------- fuel, air, tyres, polish

void servicePieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  m.FuelAdded = audio("FuelAdded", {}, "petrol", 0.6f, true);
  m.PetrolMach = sprite("PetrolMach", {}, "tool_fuel_pump", {kOffRight, -0.6f, 0}, {2, 3}, order::kTools - 3);
  m.PetrolMach->addComponent<Animation>()->playAutomatically = false;
  GameObject::create("Screen", m.PetrolMach);
  GameObject::create("Wheels", m.PetrolMach);
  sprite("Hose", m.PetrolMach, "fuel_hose", {-0.9f, 0.2f, 0}, {0.9f, 1.4f}, order::kTools - 2)->setActive(false);
  m.petPip = sprite("petPip", m.PetrolMach, "fuel_hose", {-1.1f, -0.2f, 0}, {0.9f, 1.4f}, order::kTools - 2);
  m.PetrolButton = hiddenImage("PetrolButton", ui, "btn_fuel", kHoldButtonAt, {170, 170});
  m.PetrolMachine = image("PetrolMachine", ui, "tool_fuel_pump", {1500, -40}, {200, 300});
  m.PetrolMachine->getComponent<Image>()->raycastTarget = false;
  m.MachinePos = createUIObject("MachinePos", ui, {10, 10}, {420, -40});
  m.PetrolTool = sprite("PetrolTool", {}, "fuel_nozzle", {0, 8, 0}, {0.9f, 0.9f}, order::kTools);
  m.HandSign = hiddenImage("HandSign", ui, "hint_hand", {300, 60}, {100, 120});
  m.PricePopUp = hiddenImage("PricePopUp", ui, "workshop_panel", {0, 0}, {600, 300});
  for (int i = 0; i < 3; ++i)
    answerTouch(button(std::to_string(i), m.PricePopUp, "coin", {-180 + 180 * float(i), 0}, {130, 130},
                       bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::SelectPrice)));
  m.Bg = createUIObject("Bg", ui, {1280, 720});
  m.Bg->addComponent<Image>()->setEnabled(false);
  m.PeterolBg = art("bg_garage");

  m.AirPump = sprite("AirPump", {}, "tool_air_pump", {2.33f, -8, 0}, {1.4f, 1.8f}, order::kTools);
  m.AirPumpButton = hiddenImage("AirPumpButton", ui, "btn_air", kHoldButtonAt, {170, 170});
  m.PumpTool = workshopTool("PumpTool", "tool_air_pump", {kOffRight, 1.8f, 0}, {1.4f, 1.8f});
  m.PumpTool->addComponent<Animator>()->setEnabled(false);
  m.TyreTool = workshopTool("TyreTool", "tyre_new", {kOffRight, 1.67f, 0}, {1.2f, 1.2f});
  m.ShinerTool = workshopTool("shinerTool", "tool_polisher", {kOffRight, 1, 0}, {1.4f, 1.2f}, "shinerCollider", 0.45f);
}

// ---------------------------------------------------------------- decoration and stickers

void decorationPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  static const char* const kItems[] = {"star", "sparkle", "coin"};
  for (int page = 0; page < 3; ++page) {
    auto grid = image("Grids" + std::to_string(page), ui, "workshop_panel", {1500, -65}, {360, 140});
    for (int i = 0; i < 3; ++i) image(std::to_string(i), grid, kItems[i], {-110 + 110 * float(i), 0}, {96, 96});
    m.Grids.push_back(grid);
  }
  for (auto* list : {&m.Deco1Sprites, &m.Deco2Sprites, &m.Deco3Sprites, &m.Deco4Sprites, &m.Deco5Sprites})
    for (const char* item : kItems) list->push_back(art(item));
  m.Dummy = createUIObject("Dummy", ui, {120, 120}, {0, 200});
  m.Dummy->addComponent<Image>()->setEnabled(false);
  m.MirrorDoneBtn = hiddenImage("MirrorDoneBtn", ui, "btn_next", {0, -220}, {120, 120});
  m.ButtonGrid = hiddenImage("ButtonGrid", ui, "workshop_panel", {0, -260}, {500, 140});
  m.StickerGrid2 = image("StickerGrid2", ui, "workshop_panel", {1500, -260}, {500, 140});
  m.StickerPos = createUIObject("StickerPos", ui, {10, 10}, {0, -260});
  m.stickerTemplate = Template{"Sticker", [] {
                                 return sprite("Sticker", {}, "star", {}, {0.8f, 0.8f}, order::kHand - 5);
                               }};
}

}  // namespace scenes
