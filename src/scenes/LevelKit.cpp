#include "scenes/LevelKit.h"

#include <algorithm>
#include <cmath>

#include "animation/Rotate.h"
#include "driving/CarInput.h"
#include "driving/CoinCountUp.h"
#include "driving/DistanceMeter.h"
#include "driving/Level1Manager.h"
#include "driving/Pedal.h"
#include "driving/RacingManager.h"
#include "driving/FinishTrigger.h"
#include "driving/StartPoint.h"
#include "driving/coin.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Bind.h"
#include "platform/core/Scene.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/Vehicles.h"

using namespace pf;

namespace scenes {
namespace {

// Drawing orders: scenery behind the road, the road behind the vehicle (whose parts draw from 0
// up), pickups in front.
constexpr int kSceneryOrder = -40;
constexpr int kCarrierOrder = -25;
constexpr int kGroundOrder = -20;
constexpr int kPropOrder = -10;
constexpr int kPickupOrder = 8;

constexpr float kTileLength = 4;       // the road picture's width
constexpr float kTileHeight = 2;
constexpr float kRoadBehindStart = 12;
constexpr float kSurfaceBelowTop = 0.3f;
constexpr float kGroundDepth = 4.4f;   // how far the earth reaches below the surface
constexpr float kBandShare = 0.47f;    // of the road picture's height, its road band from the top
constexpr int kDeepLayers = 3;
constexpr float kPictureOverlap = 0.06f;  // of a road piece's pictures over their neighbours'
constexpr float kRideHeight = 1.08f;   // a body's centre above the road while it stands
constexpr float kCoinLift = 1.7f;
constexpr float kDeckLength = 5.4f;
constexpr float kLipHeight = 1.1f;
constexpr float kStopHeight = 5;
constexpr float kBeltInset = 0.15f;
constexpr float kCraneHeight = 8.5f;
constexpr float kCraneArmBottom = 0.223f;  // of the crane picture's height, from its top
constexpr float kCraneHookAt = 0.827f;     // the hook's left edge, of the crane picture's width
constexpr float kHalfVehicle = 2.05f;
constexpr float kCraneLift = 1.6f;         // how far the seat rises before it swings over
constexpr const char* kSignLayer = "Sign";
// A pit's "Ground" zone reaches from just below the road down to a floor the vehicle lands on, so
// that whatever falls in stays in the zone until the lose menu comes.
constexpr float kPitZoneTop = 1.2f;
constexpr float kPitFloor = 9;
// The heads-up row sits below the tallest advert strip across the top of the view (64 units).
constexpr float kDistanceBarY = 268;
constexpr float kCoinCounterY = 242;

Vec2 normalOf(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float len = d.length();
  return {-d.y / len, d.x / len};
}

float degreesOf(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRad2Deg; }

Ref<BoxCollider2D> box(Ref<GameObject> obj, Vec2 size, bool trigger, Vec2 offset = {}) {
  auto b = obj->addComponent<BoxCollider2D>();
  b->setSize(size);
  b->setOffset(offset);
  b->setTrigger(trigger);
  return b;
}

// One piece of road from `a` to `b`: its solid earth, the road picture and the earth below it.
void roadPiece(Ref<GameObject> parent, Vec2 a, Vec2 b, PieceEnds ends) {
  auto piece = GameObject::create("Road", parent);
  piece->tag = "Myground";
  piece->addComponent<PolygonCollider2D>()->setPoints(
      {a, b, {b.x, b.y - kGroundDepth}, {a.x, a.y - kGroundDepth}});
  Vec2 n = normalOf(a, b);
  float length = (b - a).length();
  Vec2 along = (b - a) * (1 / length);
  float angle = degreesOf(a, b);
  // The pictures overlap their neighbours a little; in a hollow, where the next piece's pictures
  // part from this one's further down, this one reaches on under them as far as `hollow`. Flush
  // at an open end, where the earth's own road band would show below the surface.
  auto art = [&](const char* name, float height, float hollow, int order) {
    float back = ends.openStart ? 0 : kPictureOverlap;
    float ahead = ends.openEnd ? 0 : ends.hollowAhead ? hollow : kPictureOverlap;
    Vec2 centre = (a + b) * 0.5f + along * ((ahead - back) / 2) - n * (height / 2 - kSurfaceBelowTop);
    auto s = sprite(name, piece, "road_tile", {centre.x, centre.y, 0}, {length + back + ahead, height}, order);
    s->transform().setLocalEulerAngles({0, 0, angle});
  };
  art("Earth", 2 * kTileHeight, 1.2f, kGroundOrder - 1);  // its own road band stays behind the surface
  art("Surface", kTileHeight, 0.6f, kGroundOrder);
  // Deeper earth, upright and in layers, so that no view (the race's wider one, the foot of a
  // cliff) reaches the earth's lower edge. Each layer's own road band stays behind the earth above
  // it: the tilted earth's lower edge at the piece's higher end, then the layer above.
  const float earthHeight = 2 * kTileHeight;
  float left = a.x - (ends.openStart ? 0 : kPictureOverlap), right = b.x + (ends.openEnd ? 0 : kPictureOverlap);
  float bottom = std::max(a.y, b.y) + kSurfaceBelowTop - earthHeight;
  for (int layer = 0; layer < kDeepLayers; ++layer) {
    float top = bottom + earthHeight * kBandShare + 0.1f;  // its band a little above that edge
    sprite("DeepEarth", piece, "road_tile", {(left + right) / 2, top - earthHeight / 2, 0},
           {right - left, earthHeight}, kGroundOrder - 2 - layer);
    bottom = top - earthHeight;
  }
}

AnimationClip clip(std::string name, std::vector<Keyframe> positions) {
  AnimationClip c;
  c.name = std::move(name);
  c.tracks.push_back({"", AnimatedProperty::Position, std::move(positions)});
  return c;
}

// A child shown only between two times of the clip.
void showBetween(AnimationClip& c, std::string path, float from, float to) {
  c.tracks.push_back({std::move(path), AnimatedProperty::Active, {{0, {0, 0, 0}}, {from, {1, 0, 0}}, {to, {0, 0, 0}}}});
}

// A child hidden until a time of the clip, and shown from then on.
void showFrom(AnimationClip& c, std::string path, float from) {
  c.tracks.push_back({std::move(path), AnimatedProperty::Active, {{0, {0, 0, 0}}, {from, {1, 0, 0}}}});
}

// A thin picture drawn as a dark rope or cable.
void rope(Ref<GameObject> obj) { obj->getComponent<SpriteRenderer>()->setColor(Color::hex(0x3a2a3a)); }

Ref<Animation> ride(Ref<GameObject> carrier, AnimationClip c) {
  auto anim = carrier->addComponent<Animation>();
  anim->playAutomatically = false;
  anim->clips.push_back(std::move(c));
  return anim;
}

}  // namespace

Ref<GameObject> triggerArea(Ref<GameObject> obj, std::string tag, Vec2 size) {
  obj->tag = std::move(tag);
  box(obj, size, true);
  return obj;
}

LevelBuilder::LevelBuilder(int vehicle, float forwardSpeed) : LevelBuilder(Run::Race, vehicle, forwardSpeed) {}

LevelBuilder LevelBuilder::mudRun(int vehicle) { return LevelBuilder(Run::Mud, vehicle, 0); }

LevelBuilder::LevelBuilder(Run run, int vehicle, float forwardSpeed) : roof_(vehicleRoof(vehicle)) {
  // Knocked-away things stop meeting the vehicle; a hanging sign meets its roof only, so that a
  // vehicle jumping into one never hangs on it.
  int roof = Layers::add(kRoofLayer);
  Layers::setCollision(Layers::Box, Layers::IgnoreRaycast, false);
  Layers::setCollision(Layers::Box, roof, false);
  Layers::setCollision(Layers::add(kSignLayer), Layers::IgnoreRaycast, false);
  auto camera = mainCamera();
  auto follow = camera->addComponent<CameraFollow>();
  follow->offset = {3.5f, 1.6f};
  camera->transform().setPosition({3.5f, 1.6f, -10});
  backgrounds(camera);
  track_ = GameObject::create("Tracks0");
  coins_ = GameObject::create("CoinsSpawner0");
  ui_ = canvas("Canvas");
  managers(run, vehicle, forwardSpeed);
  controls();
  if (run == Run::Race)
    levelUpPanel();
  else
    mudPanel();
}

// Both sets ride with the camera: the far one is the sky and the land, the near one its hills.
void LevelBuilder::backgrounds(Ref<GameObject> camera) {
  static const char* const kViews[] = {"bg_desert", "bg_farm", "bg_mountain"};
  for (int view = 0; view < 3; ++view) {
    auto far = background(kViews[view], camera);
    far->name = "BackGrounds" + std::to_string(view);
    far->transform().setLocalPosition({0, 0, 20});
    auto near = background(std::string(kViews[view]) + "_near", camera);
    near->name = "BackGrounds2" + std::to_string(view);
    near->transform().setLocalPosition({0, -0.8f, 19});
    near->getComponent<SpriteRenderer>()->setSortingOrder(-90);
    far_.push_back(far);
    near_.push_back(near);
  }
}

void LevelBuilder::managers(Run run, int vehicle, float forwardSpeed) {
  auto sounds = soundManager();
  gameManager(ui_, "selection");
  levelStart(vehicle);
  if (run == Run::Race)
    raceManager(forwardSpeed);
  else
    mudManager();
  // Thick enough for the art's rounded ends.
  auto distance = meter("distanceSlider", ui_, {0, kDistanceBarY}, {380, 34});
  meter_ = distance->gameObject().addComponent<DistanceMeter>();
  meter_->slider = distance;
  settingsLoader(sounds, distance->gameObjectRef());
  pauseMenu(ui_);
}

void LevelBuilder::levelStart(int vehicle) {
  start_ = GameObject::create("StartPoint")->addComponent<StartPoint>();
  start_->transform().setPosition({0, kRideHeight + 0.2f, 0});
  start_->cars = {vehicleTemplate(vehicle)};
  input_ = GameObject::create("CarInput")->addComponent<CarInput>();
}

void LevelBuilder::raceManager(float forwardSpeed) {
  race_ = GameObject::create("RacingManager")->addComponent<RacingManager>();
  race_->maxspeed222222222222 = forwardSpeed;
  race_->BackGrounds = far_;
  race_->BackGrounds2 = near_;
  race_->fullScreenEffect = confetti("fullScreenEffect", {}, {});
}

// The mud run shows the first map view; nobody chooses one for it.
void LevelBuilder::mudManager() {
  for (size_t view = 1; view < far_.size(); ++view) {
    far_[view]->setActive(false);
    near_[view]->setActive(false);
  }
  mud_ = GameObject::create("Level1Manager")->addComponent<Level1Manager>();
  mud_->MudSound = audio("MudSound", mud_->gameObjectRef(), "soap");
  mud_->RandomSounds = {audio("Cheer0", mud_->gameObjectRef(), "completion"),
                        audio("Cheer1", mud_->gameObjectRef(), "tool_done"),
                        audio("Cheer2", mud_->gameObjectRef(), "balloon")};
  mud_->FullScreenEffect = confetti("FullScreenEffect", {}, {});
}

// Hold buttons: gas and brake act while pressed, and a round jump button that acts on the press.
void LevelBuilder::controls() {
  auto hold = [&](const char* name, const char* artName, Vec2 at, float size, void (CarInput::*down)()) {
    auto obj = image(name, ui_, artName, at, {size, size});
    auto pedal = obj->addComponent<Pedal>();
    pedal->press = bind(input_, down);
    auto trigger = obj->addComponent<EventTrigger>();
    trigger->pressedByHeldFinger = true;  // a finger put down while the buttons were away drives on
    trigger->down.push_back(bind(pedal, &Pedal::Down));
    trigger->up.push_back(bind(pedal, &Pedal::Up));
    return pedal;
  };
  auto gas = hold("Rightutton", "btn_gas", {500, -170}, 300, &CarInput::Gas);
  auto brake = hold("leftButton", "btn_brake", {-500, -180}, 170, &CarInput::Brake);
  gas->other = brake;
  brake->other = gas;
  start_->Rightutton = gas->gameObjectRef();
  start_->Rightutton->transform().setLocalScale({0.573f, 0.573f, 0.573f});
  start_->leftButton = brake->gameObjectRef();
  if (!race_) return;
  // The jump acts as the finger goes down, like the pedals, so that a finger held on it has jumped;
  // the button answers the touch as it is let go.
  auto jump = button("Jump", ui_, "btn_jump", {290, -200}, {130, 130}, {});
  answerTouch(jump);
  jump->gameObject().addComponent<EventTrigger>()->down.push_back(bind(race_, &RacingManager::Jump));
  auto counter = image("CoinCounter", ui_, "coin_counter", {440, kCoinCounterY}, {300, 94});
  race_->ScoreTExt = text("ScoreTExt", counter, "0", {34, 0}, {224, 80}, 56, Color::hex(0x3b2a1a));
}

Ref<GameObject> panelSheet(Ref<GameObject> ui, std::string name) {
  auto panel = createUIObject(std::move(name), ui, {1280, 720});
  panel->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.5f});
  image("LevelUpSheet", panel, "panel", {0, 0}, {760, 440});
  for (int i = 0; i < 3; ++i) image("Star" + std::to_string(i), panel, "star", {-150.0f + 150 * i, 130}, {120, 120});
  panel->setActive(false);
  return panel;
}

// Home, replay and on to the mud run; the level start and the race manager both open it.
void LevelBuilder::levelUpPanel() {
  auto panel = panelSheet(ui_, "LevelUp");
  answerTouch(button("Home", panel, "btn_home", {-220, -60}, {170, 170}, bind(race_, &RacingManager::Home)));
  answerTouch(button("Replay", panel, "btn_retry", {0, -60}, {170, 170}, bind(race_, &RacingManager::Replay)));
  auto next = button("MudRun", panel, "btn_next", {220, -60}, {190, 190}, [] { SceneManager::loadScene("RacingLevel"); });
  // On the sheet's bottom edge, below the buttons: the top edge is the distance bar's.
  auto coins = image("PanelCoins", panel, "coin_counter", {0, -222}, {300, 94});
  panel->addComponent<CoinCountUp>()->counter = text("PanelCoinText", coins, "0", {34, 0}, {224, 80}, 56);
  answerTouch(next);
  pulse(next->gameObjectRef());
  start_->LevelUp = panel;
  race_->LevelUpPop = panel;
}

// Home, again, and on to the washing level.
void LevelBuilder::mudPanel() {
  auto panel = panelSheet(ui_, "LevelUP");
  answerTouch(button("Home", panel, "btn_home", {-220, -60}, {170, 170}, bind(mud_, &Level1Manager::Home)));
  answerTouch(button("Replay", panel, "btn_retry", {0, -60}, {170, 170}, bind(mud_, &Level1Manager::Replay)));
  auto next = button("NextLevel", panel, "btn_next", {220, -60}, {190, 190}, bind(mud_, &Level1Manager::NextLevel));
  answerTouch(next);
  pulse(next->gameObjectRef());
  start_->LevelUp = panel;
  mud_->LevelUP = panel;
}

// ---------------------------------------------------------------- the road

void LevelBuilder::road(std::vector<Vec2> points) {
  std::vector<Vec2> laid = points;
  if (road_.empty()) {
    wall("StartWall", points.front() + Vec2{0.45f, 0});
    // The road goes on behind the wall, so that the view of a vehicle backed up to it, at the
    // race's wider zoom too, shows no end of the world.
    laid.insert(laid.begin(), points.front() - Vec2{kRoadBehindStart, 0});
  }
  for (size_t i = 0; i + 1 < laid.size(); ++i) {
    bool last = i + 2 == laid.size();
    Vec2 d = laid[i + 1] - laid[i], next = last ? d : laid[i + 2] - laid[i + 1];
    layRoad(laid[i], laid[i + 1], {i == 0, last, d.x * next.y - d.y * next.x > 0});
  }
  road_.push_back({std::move(points)});
}

void LevelBuilder::layRoad(Vec2 a, Vec2 b, PieceEnds ends) {
  int pieces = std::max(1, int(std::lround((b - a).length() / kTileLength)));
  for (int k = 0; k < pieces; ++k) {
    bool first = k == 0, last = k + 1 == pieces;
    roadPiece(track_, a + (b - a) * (float(k) / pieces), a + (b - a) * (float(k + 1) / pieces),
              {ends.openStart && first, ends.openEnd && last, ends.hollowAhead && last});
  }
}

float LevelBuilder::heightAt(float x) const {
  float best = 0, gap = INFINITY;
  for (const Stretch& s : road_)
    for (size_t i = 0; i + 1 < s.points.size(); ++i) {
      Vec2 a = s.points[i], b = s.points[i + 1];
      if (x >= a.x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      for (Vec2 end : {a, b})
        if (std::fabs(end.x - x) < gap) {
          gap = std::fabs(end.x - x);
          best = end.y;
        }
    }
  return best;
}

void LevelBuilder::pit(float fromX, float toX) {
  float low = std::min(heightAt(fromX), heightAt(toX));
  float width = toX - fromX + 2;
  auto zone = GameObject::create("Pit", track_);
  zone->tag = "Ground";
  zone->transform().setPosition({(fromX + toX) / 2, low - (kPitZoneTop + kPitFloor) / 2, 0});
  box(zone, {width, kPitFloor - kPitZoneTop}, true);
  // A box under the road that nothing drives out of: a floor, and walls up into the road's earth.
  auto floor = GameObject::create("PitFloor", track_);
  floor->transform().setPosition({(fromX + toX) / 2, low - kPitFloor - 0.5f, 0});
  box(floor, {width, 1}, false);
  float wallHeight = kPitFloor - kGroundDepth + 1;
  for (float side : {fromX - 1, toX + 1}) {
    auto wall = GameObject::create("PitWall", track_);
    wall->transform().setPosition({side, low - kPitFloor + wallHeight / 2, 0});
    box(wall, {1, wallHeight}, false);
  }
}

// Reversing from the start ends at one, and so does driving on past the end of the road.
void LevelBuilder::wall(std::string name, Vec2 at) {
  auto w = prop(std::move(name), "road_barrier", {at.x, at.y + 2}, {0.9f, 4}, kPropOrder);
  box(w, {0.9f, 4}, false);
}

void LevelBuilder::coins(float fromX, float toX, int count) {
  for (int i = 0; i < count; ++i) {
    float x = count == 1 ? fromX : fromX + (toX - fromX) * i / (count - 1);
    auto c = sprite("Coin", coins_, "coin", {x, heightAt(x) + kCoinLift, 0}, {0.8f, 0.8f}, kPickupOrder);
    c->addComponent<coin>();
  }
}

Ref<GameObject> LevelBuilder::prop(std::string name, std::string_view artName, Vec2 at, Vec2 size, int order) {
  return sprite(std::move(name), track_, artName, {at.x, at.y, 0}, size, order);
}

Ref<GameObject> LevelBuilder::triggerProp(std::string name, std::string tag, std::string_view artName, Vec2 at,
                                          Vec2 size) {
  return triggerArea(prop(std::move(name), artName, at, size, kPropOrder), std::move(tag), size);
}

// ---------------------------------------------------------------- carriers

// The carrier's moving part: a deck flush with the road whose far lip and tall stop hold the
// vehicle, a back lip raised while it rides, and its own trigger where the vehicle's nose meets it.
Ref<GameObject> LevelBuilder::carrierDeck(std::string name, Vec3 at, float length) {
  auto carrier = GameObject::create(std::move(name), track_);
  carrier->transform().setPosition(at);
  // As tall as the stop, so that a nose pressed against the stop meets it too.
  box(carrier, {0.4f, kStopHeight}, true, {length / 2 - 0.9f, kStopHeight / 2 + 0.6f});
  // The belt picture's surface lies below its top edge: the picture sits that much higher than
  // the solid deck, so that the wheels stand on the belt instead of above it.
  auto deck = sprite("Deck", carrier, "belt", {0, -0.25f + kBeltInset, 0}, {length, 0.5f}, kCarrierOrder + 1);
  deck->tag = "Myground";
  box(deck, {length, 0.5f}, false, {0, -kBeltInset});
  for (auto [lipName, x] : {std::pair{"LipFront", length / 2 - 0.15f}, std::pair{"LipBack", -length / 2 + 0.15f}}) {
    auto lip = sprite(lipName, carrier, "road_tile", {x, kLipHeight / 2, 0}, {0.3f, kLipHeight}, kCarrierOrder);
    box(lip, {0.3f, kLipHeight}, false);
  }
  // A vehicle that jumps on meets this and drops onto the deck instead of flying over it.
  auto stop = sprite("Stop", carrier->findChild("LipFront"), "road_barrier", {0, kStopHeight / 2, 0},
                     {0.4f, kStopHeight}, kCarrierOrder);
  box(stop, {0.4f, kStopHeight}, false);
  return carrier;
}

void LevelBuilder::crane(float fromX, float toX) {
  float h = heightAt(fromX);
  float startX = fromX - kDeckLength / 2;
  float endX = toX + kDeckLength / 2;
  // The picture's own hook, near its right end, hangs clear ahead of the vehicle the ride sets down.
  float left = startX - 1.5f;
  float width = std::max(6.0f, (endX + kHalfVehicle + 0.5f - left) / kCraneHookAt);
  prop("CraneTower", "crane", {left + width / 2, h + kCraneHeight / 2 - 0.25f}, {width, kCraneHeight},
       kSceneryOrder + 1);
  // The pulley runs along under the arm while the seat rises and sinks, and the cable between it
  // and the hook above the vehicle's roof shortens and lengthens with it.
  const float hookY = kRideHeight + roof_ + 0.5f;
  const float pulleyY = kCraneHeight * (1 - kCraneArmBottom) - 0.25f - 0.3f;  // under the arm, at rest
  auto seat = carrierDeck("CraneSeat", {startX, h, 0}, kDeckLength);
  auto hook = sprite("Hook", seat, "gear", {0, hookY, 0}, {0.9f, 0.9f}, kCarrierOrder);  // 3: the rotors
  hook->addComponent<Rotate>()->setEnabled(false);
  auto pulley = sprite("Pulley", seat, "gear", {0, pulleyY, 0}, {0.7f, 0.7f}, kCarrierOrder);
  auto spin = pulley->addComponent<Rotate>();
  spin->speed = -2;
  spin->setEnabled(false);
  hook->getComponent<Rotate>()->speed = 2;
  auto cable = sprite("Cable", seat, "road_tile", {0, (hookY + pulleyY) / 2, 0}, {0.12f, 1}, kCarrierOrder - 1);
  rope(cable);
  cable->transform().setLocalScale({1, pulleyY - hookY, 1});
  Vec3 p0 = seat->transform().localPosition();
  const Vec3 up{0, kCraneLift, 0};
  AnimationClip c = clip("Carry", {{0, p0}, {1.2f, p0 + up}, {3.8f, Vec3{endX, h, 0} + up}, {4.9f, {endX, h, 0}}});
  auto counter = [&](std::string path, AnimatedProperty what, Vec3 rest, Vec3 lifted) {
    c.tracks.push_back({std::move(path), what, {{0, rest}, {1.2f, lifted}, {3.8f, lifted}, {4.9f, rest}}});
  };
  counter("Pulley", AnimatedProperty::Position, {0, pulleyY, 0}, {0, pulleyY - kCraneLift, 0});
  counter("Cable", AnimatedProperty::Position, {0, (hookY + pulleyY) / 2, 0}, {0, (hookY + pulleyY - kCraneLift) / 2, 0});
  counter("Cable", AnimatedProperty::Scale, {1, pulleyY - hookY, 1}, {1, pulleyY - hookY - kCraneLift, 1});
  showBetween(c, "LipBack", 0.05f, 4.9f);
  showBetween(c, "LipFront", -1, 4.9f);
  ride(seat, std::move(c));
  seat->findChild("LipBack")->setActive(false);
  pit(fromX, toX);
}

void LevelBuilder::ship(float fromX, float toX) {
  float h = heightAt(fromX);
  float startX = fromX + kDeckLength / 2;
  float endX = toX - kDeckLength / 2;
  auto water = prop("Water", "road_tile", {(fromX + toX) / 2, h - 2}, {toX - fromX + 1, 3}, kCarrierOrder - 3);
  water->getComponent<SpriteRenderer>()->setColor(Color::hex(0x5ec8ff, 0.9f));
  auto boat = carrierDeck("ship", {startX, h, 0}, kDeckLength);
  sprite("Hull", boat, "ship", {0, -0.9f, 0}, {kDeckLength + 0.8f, 2.7f}, kCarrierOrder - 2);
  Vec3 p0 = boat->transform().localPosition();
  AnimationClip c = clip("Sail", {{0, p0}, {0.6f, p0 + Vec3{0.2f, 0.15f, 0}}, {9.4f, {endX - 0.2f, h + 0.15f, 0}},
                                  {9.9f, {endX, h, 0}}});
  showBetween(c, "LipBack", 0.05f, 9.9f);
  showBetween(c, "LipFront", -1, 9.9f);
  ride(boat, std::move(c));
  boat->findChild("LipBack")->setActive(false);
  pit(fromX, toX);
}

void LevelBuilder::lifter(float x) {
  float low = heightAt(x - 1), high = heightAt(x + 1);
  auto platform = carrierDeck("Lifter", {x - kDeckLength / 2, low, 0}, kDeckLength);
  platform->findChild("LipFront")->setActive(false);  // the cliff stops the vehicle
  sprite("Scissor", platform, "lifter", {0, -1.6f, 0}, {kDeckLength, 3}, kCarrierOrder - 1);
  // The platform stays up and carries once: its back keeps a stop from the ride on, so that nothing
  // reverses or jumps off it to the foot of the cliff with no way up again.
  auto back = platform->findChild("LipBack");
  auto stop = sprite("Stop", back, "road_barrier", {0, kStopHeight / 2, 0}, {0.4f, kStopHeight}, kCarrierOrder);
  box(stop, {0.4f, kStopHeight}, false);
  Vec3 p0 = platform->transform().localPosition();
  AnimationClip c = clip("Raise", {{0, p0}, {8, p0 + Vec3{0, high - low, 0}}});
  showFrom(c, "LipBack", 0.05f);
  ride(platform, std::move(c));
  platform->findChild("LipBack")->setActive(false);
}

void LevelBuilder::underpass(float x, float length) {
  float h = heightAt(x - 0.5f);
  auto gate = GameObject::create("underPass", track_);
  gate->transform().setPosition({x, h, 0});
  // Round and on the hinge, so that the turning bridge does not sweep it off and onto the
  // waiting vehicle again; just big enough to meet the vehicle's nose.
  auto hinge = gate->addComponent<CircleCollider2D>();
  hinge->setRadius(0.8f);
  hinge->setTrigger(true);
  // It ends where the far road starts: rising, its tip swings back toward the hinge, away from
  // the vehicle the push has carried off it.
  float plankLength = length + 0.3f;
  auto plank = sprite("Plank", gate, "belt", {(length - 0.3f) / 2, -0.2f + kBeltInset, 0}, {plankLength, 0.45f},
                      kCarrierOrder + 1);
  plank->tag = "Myground";
  box(plank, {plankLength, 0.4f}, false, {0, -kBeltInset});
  gate->transform().setEulerAngles({0, 0, 32});
  prop("Post", "spring", {x - 0.3f, h + 0.6f}, {0.6f, 1.2f}, kCarrierOrder + 2);
  pit(x, x + length);
}

// ---------------------------------------------------------------- pickups and hazards

void LevelBuilder::rocket(float x) {
  float h = heightAt(x);
  auto pickup = prop("RocketPickup", "rocket", {x, h + 1.4f}, {0.8f, 1.6f}, kPickupOrder);
  pickup->transform().setEulerAngles({0, 0, -90});
  auto trigger = GameObject::create("rocket", pickup);
  box(trigger, {1, 1.6f}, true);
  pulse(pickup);
}

void LevelBuilder::longRocket(float x) {
  float h = heightAt(x);
  auto pickup = prop("rocket2", "rocket", {x, h + 1.5f}, {1.1f, 2.2f}, kPickupOrder);
  pickup->transform().setEulerAngles({0, 0, -90});
  box(pickup, {1.1f, 2.2f}, true);
  sparkle("Glow", pickup, {})->playOnAwake = true;
}

void LevelBuilder::magnet(float x) { triggerProp("magnet", "Untagged", "magnet", {x, heightAt(x) + 1.5f}, {1, 1}); }

void LevelBuilder::stand(float x) {
  float h = heightAt(x);
  auto post = prop("Stand", "finish_flag", {x, h + 0.05f}, {0.9f, 1.4f}, kPropOrder);
  post->getComponent<SpriteRenderer>()->setColor(Color::hex(0xffe08a));
  auto trigger = GameObject::create("standCol", post);
  trigger->transform().setLocalPosition({0, 0.6f, 0});
  box(trigger, {0.5f, 1.2f}, true);
}

// High enough that only the roof sensor reaches it while the vehicle drives, and on a layer that
// only the roof sensor meets.
void LevelBuilder::sign(float x) {
  float y = heightAt(x) + kRideHeight + roof_ + 0.42f;
  auto board = triggerProp("Sign", "dent", "panel", {x, y}, {1.5f, 0.5f});
  board->layer = Layers::nameToLayer(kSignLayer);
  board->getComponent<SpriteRenderer>()->setColor(Color::hex(0xffd23c));
  rope(prop("SignRope", "road_tile", {x, y + 2.2f}, {0.08f, 4}, kPropOrder - 1));
}

void LevelBuilder::crate(float x) {
  float h = heightAt(x);
  auto c = prop("Crate", "stone", {x, h + 0.45f}, {1, 0.8f}, kPropOrder);
  c->tag = "LevelMusic";
  box(c, {1, 0.8f}, false);
  auto rb = c->addComponent<Rigidbody2D>();
  rb->setMass(0.4f);
}

void LevelBuilder::balloon(float x) {
  float h = heightAt(x);
  auto b = prop("Balloon", "sparkle", {x, h + 1.6f}, {1.1f, 1.1f}, kPickupOrder);
  b->tag = "Finish";
  b->getComponent<SpriteRenderer>()->setColor(Color::hex(0xff6fae));
  b->addComponent<CircleCollider2D>()->setRadius(0.45f);
  confetti("Pop", b, {});
}

void LevelBuilder::splash(float x) {
  float h = heightAt(x);
  auto fx = confetti("Puddle", track_, {x, h + 0.2f, 0});
  fx->sprite = art("water_splash");
  fx->burst = 30;
  prop("PuddleArt", "water_splash", {x, h + 0.1f}, {2.4f, 0.6f}, kPropOrder);
  auto water = GameObject::create("Water", fx->gameObjectRef());
  water->tag = "waterParti";
  water->transform().setLocalPosition({0, 0.7f, 0});
  box(water, {1.6f, 1.4f}, true);
}

void LevelBuilder::bush(float x) { triggerProp("Bush", "hit", "bush", {x, heightAt(x) + 0.7f}, {1.2f, 1.2f}); }

void LevelBuilder::chain(float fromX, float toX) {
  float h = heightAt((fromX + toX) / 2);
  auto rattle = triggerProp("Chain", "chain", "belt", {(fromX + toX) / 2, h + 0.15f}, {toX - fromX, 0.5f});
  rattle->getComponent<BoxCollider2D>()->setSize({toX - fromX, 1.4f});
}

Ref<GameObject> LevelBuilder::tool(std::string name, std::string_view artName, Vec3 at, Vec2 size) {
  auto t = sprite(std::move(name), track_, artName, at, size, kPickupOrder + 2);
  box(t, size, true);
  t->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  pulse(t, 1.06f, 0.6f);
  return t;
}

// ---------------------------------------------------------------- the finish

void LevelBuilder::finish(float x) {
  float h = heightAt(x);
  prop("FinishFlag", "finish_flag", {x, h + 1.5f}, {2, 3}, kPropOrder);
  auto line = GameObject::create("Finish", track_);
  line->transform().setPosition({x, h + 1.2f, 0});
  box(line, {0.5f, 2.2f}, true);
  auto end = GameObject::create("end", track_);
  end->transform().setPosition({x + 2.5f, h + 1.2f, 0});
  box(end, {0.5f, 2.2f}, true);
  end->addComponent<AudioSource>()->setClip(AudioClips::get("completion"));
  for (int i = 0; i < 2; ++i) {
    auto burst = confetti("particles" + std::to_string(i), track_, {x + (i ? 4.0f : -1.0f), h + 0.5f, 0});
    burst->playOnAwake = true;
    burst->gameObject().setActive(false);
    start_->particles.push_back(burst->gameObjectRef());
  }
  finishLine(x, h);
  goal(x);
}

// Three stars pop up over the flag as the vehicle's 3D box crosses the line.
void LevelBuilder::finishLine(float x, float h) {
  auto stars = GameObject::create("FinishStars", track_);
  stars->transform().setPosition({x, h + 4.2f, 0});
  for (int i = -1; i <= 1; ++i) {
    auto star = sprite("Star", stars, "star", {1.1f * float(i), i == 0 ? 0.3f : 0, 0}, {1, 1}, kPropOrder + 1);
    pulse(star, 1.15f, 0.2f * float(i + 1));
  }
  stars->setActive(false);
  auto line = GameObject::create("FinishLine", track_);
  line->transform().setPosition({x, h + 1.2f, 0});
  auto volume = line->addComponent<BoxCollider>();
  volume->size = {0.5f, 4, 4};
  volume->isTrigger = true;
  line->addComponent<FinishTrigger>()->finishMenu = stars;
}

void LevelBuilder::goal(float x) {
  meter_->finishX = x;
  wall("EndWall", road_.back().points.back() - Vec2{0.45f, 0});
}

void LevelBuilder::mud(float x) {
  float h = heightAt(x);
  auto puddle = prop("Mud", "mud_splash", {x, h + 0.25f}, {2.2f, 0.8f}, kPropOrder);
  puddle->tag = "mud";
  box(puddle, {1.6f, 1.6f}, true, {0, 0.4f});
  auto splash = confetti("Splash", puddle, {0, 0.3f, 0});
  splash->sprite = art("mud_splash");
  splash->burst = 24;
  splash->size = 0.5f;
}

void LevelBuilder::cone(float x) {
  triggerProp("Cone", "busy", "traffic_cone", {x, heightAt(x) + 0.6f}, {0.7f, 1.2f});
}

}  // namespace scenes
