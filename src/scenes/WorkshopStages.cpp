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

namespace {

namespace order = workshop_order;

constexpr Vec2 kOffLeftUI{-1500, -80};  // canvas units: where close-up pieces wait

// A set of `count` spots tagged `tag` at `places` (world), armed (box collider on) or not.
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

// A close-up of one wheel: panel (child 0, grown by its button), wheel with tyre seat and old tyre,
// four nuts with the wrench and its arrow.
Ref<GameObject> closeUp(std::string name, Ref<GameObject> ui, std::vector<Ref<GameObject>>& nuts,
                        Ref<GameObject>& wrench, Ref<GameObject>& arrow, bool nutsShown) {
  auto popup = createUIObject(std::move(name), ui, {1280, 720});
  popup->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.45f});
  auto panel = image("Panel", popup, "workshop_panel", {0, 0}, {620, 560});
  panel->transform().setLocalScale({0, 0, 0});
  auto wheel = image("Wheel", panel, "tyre_old", {0, 0}, {380, 380});
  triggerBox(wheel, {380, 380}, false);
  triggerBox(image("TyreSeat", wheel, "tyre_seat", {0, 0}, {300, 300}), {300, 300}, false);
  image("OldTyre", wheel, "tyre_old", {0, 0}, {380, 380});
  const Vec2 places[4] = {{0, 90}, {90, 0}, {0, -90}, {-90, 0}};
  for (const Vec2& at : places) {
    auto nut = image("Nut", wheel, "nut", at, {70, 70});
    nut->addComponent<Rotate>()->setEnabled(false);
    nut->setActive(nutsShown);
    nuts.push_back(nut);
  }
  wrench = image("Wrench", nuts[0], "tool_wrench", {0, 0}, {200, 80});
  arrow = hiddenImage("NutArrow", nuts[0], "hint_arrow", {0, 70}, {70, 70});
  popup->setActive(false);
  return popup;
}

}  // namespace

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

// ---------------------------------------------------------------- repair

void repairPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  // The x-ray waits behind the washing tools, which may come while it still rests; the pluckers
  // arrive over the water gun's place on the floor, in front of it.
  m.XRayTool = workshopTool("XRay", "tool_xray", {12, 0.86f, 0}, {1.7f, 1.7f}, nullptr, 0, m.Part2);
  m.XRayTool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools - 1);
  sprite("Beam", m.XRayTool, "xray_beam", {-1.1f, -0.2f, 0}, {1.8f, 1.8f}, order::kTools - 1)->setActive(false);

  // Hidden in the vehicle: what the x-ray shows (child 0) where it passes.
  m.DetectionParent = GameObject::create("DetectionParent", m.Part2);
  // Three, as many as the scan looks for: a find after the scan would count as binned wood.
  const Vec2 hidden[] = {{-1.7f, 0.6f}, {0.2f, 1.3f}, {1.6f, 0.1f}};
  const char* found[] = {"found_bolt", "found_stone", "found_bolt"};
  for (size_t i = 0; i < std::size(hidden); ++i) {
    auto item = GameObject::create("Hidden" + std::to_string(i), m.DetectionParent);
    item->transform().setLocalPosition({hidden[i].x, hidden[i].y, 0});
    item->tag = "Detection";
    triggerBox(item, {0.8f, 0.8f});
    sprite("Found", item, found[i], {}, {0.7f, 0.7f}, order::kPieces + 2)->setActive(false);
  }

  // Wood stuck on the vehicle, carried off with the plucker into the bin.
  m.WoodParent = spots("WoodParent", m.Part2, "debris_wood", "wood",
                       {{-2.3f, 0.9f},
                        {-1.5f, 1.6f},
                        {-0.6f, 0.7f},
                        {0.3f, 1.7f},
                        {1.1f, 0.8f},
                        {1.9f, 1.4f},
                        {-1.9f, -0.3f},
                        {0.0f, -0.2f},
                        {1.6f, -0.4f},
                        {2.5f, 0.2f}},
                       {0.8f, 0.35f}, true);
  auto plucker = [&](std::string jawName) {
    auto tool = workshopTool(jawName == "Plucker" ? "Plucker" : "steelTool", "tool_plucker", {12, -2, 0}, {1.2f, 2.0f},
                             nullptr, 0, m.Part2);
    tool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools + 1);
    auto jaw = GameObject::create(std::move(jawName), tool);
    jaw->transform().setLocalPosition({0, -0.85f, 0});
    jaw->tag = "plucker";
    jaw->layer = Layers::IgnoreRaycast;
    triggerBox(jaw, {0.5f, 0.4f});
    jaw->addComponent<ToolDragNNew>();
    sprite("Carried", jaw, "debris_wood", {}, {0.6f, 0.3f}, order::kTools + 1)->setActive(false);
    jaw->setActive(false);
    return tool;
  };
  m.Plucker = plucker("Plucker");
  m.steelTool = plucker("steelPlucker");
  m.Bin = sprite("Bin", m.Part2, "workshop_bin", {-12, -2.25f, 0}, {1.5f, 1.7f}, order::kPieces + 3);
  triggerBox(m.Bin, {1.3f, 1.2f});

  // The blower's nuts lie about the floor.
  auto nuts = spots("BlowerNuts", m.Part2, "nut", "nut",
                    {{-7.6f, -2.4f}, {-7.0f, -3.5f}, {-6.0f, -4.2f}, {-4.6f, -3.7f}, {-3.6f, -2.5f}, {-3.4f, -4.2f}},
                    {0.45f, 0.45f}, true);
  for (size_t i = 0; i < nuts->childCount(); ++i) nuts->child(i)->addComponent<Rotate>()->setEnabled(false);

  // The nut close-ups and what comes into them.
  m.NailButton = hiddenImage("NailButton", ui, "btn_wrench", {0, -150}, {130, 130});
  m.nailButton2 = hiddenImage("nailButton2", ui, "btn_wrench", {0, -150}, {130, 130});
  m.NiailZoomPopUp = closeUp("NiailZoomPopUp", ui, m.Nuts, m.Wrench, m.NutArrow, true);
  m.NiailZoomPopUp2 = closeUp("NiailZoomPopUp2", ui, m.Nuts2, m.Wrench2, m.NutArrow2, false);
  m.NewTyre = image("NewTyre", ui, "tyre_new", kOffLeftUI, {380, 380});
  m.NewTyre2 = image("NewTyre2", ui, "tyre_new", kOffLeftUI, {380, 380});
  m.NewTyreHand = hiddenImage("NewTyreHand", ui, "hint_hand", {-300, -40}, {100, 120});
  m.OkTyre = art("tyre_new");
  m.frontTyre = sprite("frontTyre", {}, "tyre_old", {kOffRight, -2, 0}, {1, 1}, order::kVehicle + 6);
  sprite("NewFrontTyre", m.frontTyre, "tyre_new", {}, {1, 1}, order::kVehicle + 6)->setActive(false);
  m.stair = m.Cars[2]->child(0)->child(2)->findChild("truck_fire_ladder")->getComponent<SpriteRenderer>();
  m.stairpng = art("truck_fire_ladder");
  m.Hammer = image("Hammer", ui, "tool_hammer", kOffLeftUI, {180, 180});
  triggerCircle(m.Hammer, 60);
  m.HandsIndications = hiddenImage("HandsIndications", ui, "hint_hand", {-300, 80}, {100, 120});
  m.HotWater = image("HotWater", ui, "tool_hot_water", kOffLeftUI, {180, 180});
  m.PaintT = image("PaintT", ui, "tool_paint_brush", kOffLeftUI, {160, 160});
  triggerCircle(m.PaintT, 50);
  m.PaintT->addComponent<Drag>();

  // Dents and paint.
  m.DentMachine = sprite("DentMachine", {}, "tool_dent_puller", {kOffRight, 1.65f, 0}, {1.6f, 1.6f}, order::kTools);
  m.DentMachine->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.DentMachine, {1.6f, 1.6f});
  m.DentMachine->addComponent<Drag>();
  GameObject::create("Head", m.DentMachine);
  GameObject::create("Cable", m.DentMachine);
  GameObject::create("Pull", m.DentMachine)->addComponent<Animation>()->playAutomatically = false;
  m.DentParent = GameObject::create("DentParent");
  for (int i = 0; i < 4; ++i) {
    auto dent = GameObject::create("Dent" + std::to_string(i), m.DentParent);
    dent->transform().setLocalPosition({-1.5f + float(i), 0.5f, 0});
    dent->addComponent<SpriteRenderer>("", Vec2{0.8f, 0.8f}, Color::white(), order::kSpots);
    triggerCircle(dent, 0.4f, false);
    sprite("Mark", dent, "spot_dent", {}, {0.8f, 0.8f}, order::kSpots + 1)->setActive(false);
    auto paint = GameObject::create("Paint", dent);
    paint->addComponent<SpriteRenderer>("", Vec2{0.8f, 0.8f}, Color::white(), order::kSpots + 2);
    paint->setActive(false);
    sprite("Gloss", dent, "sparkle", {}, {0.5f, 0.5f}, order::kSpots + 3)->setActive(false);
  }
  m.DentParent->setActive(false);
  m.DentSprite = art("spot_dent_smooth");
  m.DentColors = {art("spot_paint")};
  m.paintTool = sprite("paintTool", {}, "tool_paint_roller", {kOffRight, -2.14f, 0}, {1.4f, 1.4f}, order::kTools);
  m.paintTool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.paintTool, {1.4f, 1.4f});
  m.paintTool->addComponent<Drag>();
}

}  // namespace scenes
