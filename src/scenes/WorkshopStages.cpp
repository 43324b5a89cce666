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
#include "platform/core/EnableTrigger.h"
#include "platform/input/PointerTrigger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "shell/SoundManager.h"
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

namespace {

// Where the second wash pass's foam lands on the vehicle, world units.
const std::vector<Vec2> kSecondPassSpots = {{-1.8f, 0.2f}, {-0.6f, 1.0f},  {0.6f, 0.4f},
                                            {1.7f, 0.9f},  {-1.0f, -0.5f}, {1.2f, -0.4f}};
// Where the first page turn puts the assembled vehicle's photo: behind the vehicle, so that the foam
// on it lands on the vehicle.
constexpr Vec2 kPhotoOnPage{-0.5f, 0};
// The vehicle's body is drawn this many times its own units once the vehicle is up.
constexpr float kBodyScale = 1.35f;
// The bays that play the second wash pass.
bool secondPassBay() {
  std::string_view scene = SceneManager::activeSceneName();
  return scene == "Dump2" || scene == "Oil2" || scene == "Fire2";
}

// A round picture button at the left edge, beside where the sponge rests, hidden until `shownWith`
// appears; pressed, it goes.
Ref<GameObject> washButton(std::string name, Ref<GameObject> ui, std::string_view art, Ref<GameObject> shownWith,
                           std::function<void()> press) {
  auto b = button(std::move(name), ui, art, {-565, 150}, {130, 130}, std::move(press));
  answerTouch(b);
  pulse(b->gameObjectRef(), 1.1f, 0.5f);
  auto obj = b->gameObjectRef();
  b->onClick.push_back([obj] { obj->setActive(false); });
  shownWith->addComponent<EnableTrigger>()->shown = [obj] { obj->setActive(true); };
  obj->setActive(false);
  return obj;
}

// The mirror: four dust spots on the cab for the drying cloth, then the close-up with two smudges
// for the second cloth. The vehicle's hint marks ring the smudges while that cloth is held.
void mirrorPieces(AssemblyManagerNew& m) {
  m.MirrorDust = spots("MirrorDust", m.Part2, "spot_dust", "dust",
                       {{-1.9f, 1.5f}, {-0.8f, 2.1f}, {0.5f, 1.9f}, {1.7f, 1.4f}}, {0.9f, 0.65f}, false);
  for (size_t i = 0; i < m.MirrorDust->childCount(); ++i)
    m.MirrorDust->child(i)->getComponent<SpriteRenderer>()->setEnabled(false);
  m.MirrorPopUp = sprite("MirrorPopUp", m.Part2, "workshop_mirror", {0, 2.4f, 0}, {2.8f, 2.1f}, order::kPieces + 2);
  const Vec2 smudges[] = {{-0.55f, 0.25f}, {0.5f, -0.3f}};
  for (size_t i = 0; i < std::size(smudges); ++i) {
    auto smudge = sprite("Smudge" + std::to_string(i), m.MirrorPopUp, "spot_dust", {smudges[i].x, smudges[i].y, 0},
                         {0.8f, 0.6f}, order::kPieces + 3);
    smudge->tag = "nut2";
    triggerBox(smudge, {0.8f, 0.6f});
  }
  auto shine = sparkle("Shine", m.MirrorPopUp, {});
  m.MirrorPopUp->addComponent<EnableTrigger>()->shown = [shine] { shine->play(); };
  m.MirrorPopUp->setActive(false);
  for (const Ref<GameObject>& car : m.Cars) {
    Ref<GameObject> marks = car->child(0)->child(8);
    for (size_t i = 0; i < std::size(smudges); ++i)
      marks->child(i)->transform().setLocalPosition({smudges[i].x / kBodyScale, (2.4f + smudges[i].y) / kBodyScale, 0});
  }
}

// The second wash pass on the chosen vehicle (the one whose photo hangs): its foam on the photo, the
// vehicle's own dust, the loose bolts that are touchable at its end and turn the page on to the
// fuel, the page-turn button and the sponge's put-away button.
void secondWashPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  for (size_t i = 0; i < m.AssembledTruck.size(); ++i) {
    Ref<GameObject> photo = m.AssembledTruck[i];
    if (!photo->activeSelf()) continue;
    m.SoapBubblesParen2 = photo->child(photo->childCount() - 2);
    m.DustParent2 = m.Cars[i]->child(0)->child(5);
  }

  Ref<GameObject> putAway;
  if (secondPassBay()) {
    washButton("ClickNext1", ui, "btn_wash_again", m.Part2, bind(self, &AssemblyManagerNew::ClickNext1));
    putAway = washButton("DeActivateSponge", ui, "btn_sponge_away", m.Sponge,
                         bind(self, &AssemblyManagerNew::DeActivateSponge));
  }

  Ref<GameObject> items = GameObject::create("BinItemParnt", m.Part2);
  m.BinItemParnt = items;
  // On the floor, clear of the blower's nuts, the garbage and the puddles.
  const std::pair<Vec2, const char*> loose[] = {
      {{-5.3f, -2.5f}, "found_bolt"}, {{-1.5f, -3.7f}, "nut"}, {{4.6f, -3.4f}, "found_bolt"}};
  for (const auto& [at, look] : loose) {
    auto item = sprite("LooseBolt", items, look, {at.x, at.y, 0}, {1.35f, 1.35f}, order::kPieces);
    triggerCircle(item, 0.6f, false);
    pulseWhileIdle(item, false);
    auto press = item->addComponent<PointerTrigger>();
    press->down.push_back([] { SoundManager::Instance->TouchSound->play(); });
    press->down.push_back(bind(self, &AssemblyManagerNew::ClickNext2));
    press->down.push_back([items, putAway] {
      items->setActive(false);
      if (putAway) putAway->setActive(false);
    });
  }
}

}  // namespace

void washingPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  m.SoapTool = workshopTool("soapTool", "tool_soap", {kOffRight, 1.83f, 0}, {1.4f, 1.0f}, "SoapCollider", 0.4f);
  pulseWhileIdle(m.SoapTool, true);
  // The water gun lies ready on the floor; the other tools wait off screen for their stage.
  m.WaterTool = workshopTool("WaterTool", "tool_water_gun", {2.33f, -2.18f, 0}, {1.6f, 1.2f}, "WaterCollider", 0.45f);
  m.ClothTool = workshopTool("cloth", "tool_cloth", {kOffRight, -2.18f, 0}, {1.3f, 1.0f}, "ClothCollider", 0.45f);
  pulseWhileIdle(m.ClothTool, false);
  m.Cloth2 = workshopTool("cloth2", "tool_towel", {kOffRight, 1.8f, 0}, {1.3f, 1.1f}, "ClothCollider2", 0.45f);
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

  mirrorPieces(m);
  secondWashPieces(m, ui);
  // The sweeping chain, started from its own button.
  m.DustParentZ = spots("DustParentZ", m.Part2, "spot_garbage", "garbage",
                        {{-2.6f, -3.4f}, {-7.8f, -3.9f}, {3.0f, -3.6f}, {5.9f, -4.4f}}, {0.9f, 0.6f}, false);
  for (size_t i = 0; i < m.DustParentZ->childCount(); ++i)
    sprite("Crumbs", m.DustParentZ->child(i), "spot_dust", {0, 0.3f, 0}, {0.6f, 0.4f}, order::kPieces + 1)
        ->setActive(false);
  m.WaterParentZ = spots("WaterParentZ", m.Part2, "spot_puddle", "nut",
                         {{-2.9f, -4.4f}, {2.9f, -4.5f}, {-6.8f, -4.5f}, {6.0f, -2.3f}}, {1.2f, 0.5f}, false);
  m.SpiderParentZ = spots("SpiderParentZ", m.Part2, "spot_cobweb", "steel",
                          {{-8.1f, 4.3f}, {6.3f, 4.3f}, {-8.1f, -0.4f}, {-2.9f, 3.6f}}, {1.4f, 1.4f}, false);
  if (!secondPassBay())
    washButton("Cleaning", ui, "btn_sweep", m.Part2, bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::Cleaning));
}

Ref<GameObject> secondPassFoam(Ref<GameObject> photo) {
  auto set = GameObject::create("SoapBubblesParen2", photo);
  for (size_t i = 0; i < kSecondPassSpots.size(); ++i) {
    Vec2 at = kSecondPassSpots[i];
    auto spot = sprite("Foam" + std::to_string(i), set, "spot_foam", {at.x - kPhotoOnPage.x, at.y - kPhotoOnPage.y, 0},
                       {0.8f, 0.8f}, order::kPieces);
    spot->tag = "soapBubble2";
    spot->getComponent<SpriteRenderer>()->setEnabled(false);
    triggerCircle(spot, 0.4f, false);
  }
  return set;
}

}  // namespace scenes
