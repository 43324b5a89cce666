/*
 * Checks the decoration screen from painting through stickers to the start of the race, in a small
 * scene that build() puts together by hand. open() stores the flag and mask count, registers the
 * scene as Level0, loads it and fetches the new DecoManager. The tests then mostly call the
 * manager's methods directly, after press() has marked the button those methods read, and paint()
 * reports mask contacts without physics. A pass counts painted masks, and completing it copies the
 * look of the upper paint layer to the lower one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "levels/CarSelection.h"
#include "levels/DecoManager.h"
#include "levels/PaintContact.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Prefabs.h"
#include "scenes/Vehicles.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

const Color kBlue = Color::hex(0x3d8bff);
const Color kRed = Color::hex(0xe8423f);
constexpr float kStampScale = 0.5f;

Ref<GameObject> plain(std::string name, Ref<GameObject> parent = {}) {
  return GameObject::create(std::move(name), parent);
}

Ref<GameObject> withSprite(std::string name, Ref<GameObject> parent, std::string sprite = "") {
  auto obj = plain(std::move(name), parent);
  obj->addComponent<SpriteRenderer>(std::move(sprite));
  return obj;
}

// The first mixer, standing still, with the paint holder last on its body.
Template paintedMixer() {
  Template car = scenes::vehicleTemplate(0);
  // The function keeps its own copy of the vehicle template, because it is called after
  // paintedMixer() has returned, and it builds a new vehicle on each call.
  return Template{car.name, [car] {
                    auto root = car.build();
                    auto body = root->child(0);
                    // A kinematic body does not fall, so the vehicle stays put while it is
                    // painted. The race tests rely on this too: a change to Dynamic shows that the
                    // race has started.
                    body->getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
                    auto holder = plain("Paint", body);
                    auto upper = withSprite("Upper", holder, "plain");
                    // The lower layer starts hidden, so a test can tell that a completed pass is
                    // what shows it.
                    withSprite("Lower", upper, "plain")->getComponent<SpriteRenderer>()->setEnabled(false);
                    return root;
                  }};
}

// A decoration scene: the level start with its vehicle, the race manager, a camera that can
// follow, one mask group and every panel, tool and page the decoration screen switches.
class DecoTest : public ::testing::Test {
 protected:
  void open(int masks = 40, int isDeco = 1) {
    // The count and the flag are set before the load, because build() and the scene's components
    // read them during it.
    maskCount = masks;
    PlayerPrefs::setInt("isDeco", isDeco);
    SceneManager::registerScene("Level0", [this] { build(); });
    world.loadScene("Level0");
    world.frames(2);
    // Fetched again after each load, since a manager from an earlier open() belongs to a scene
    // that has been replaced.
    deco = DecoManager::Instance;
  }
  void TearDown() override {
    // The registered scene function holds a pointer to this fixture, which is destroyed after the
    // test. An empty scene takes its place so that a later load of Level0 cannot call into it.
    SceneManager::registerScene("Level0", [] {});
  }

  void build() {
    auto camera = scenes::mainCamera();
    // The follower and the camera's child start switched off; startRace() has to switch both on.
    camera->addComponent<CameraFollow>()->setEnabled(false);
    plain("CameraChild", camera)->setActive(false);
    auto sounds = scenes::soundManager();
    sounds->RandomSounds = {scenes::audio("Cheer0", sounds->gameObjectRef(), "completion"),
                            scenes::audio("Cheer1", sounds->gameObjectRef(), "balloon")};
    auto start = plain("StartPoint")->addComponent<StartPoint>();
    // The race puts the vehicle back here, so this is the position the race tests expect.
    start->transform().setPosition({0, 1, 0});
    start->cars = {paintedMixer()};
    auto race = plain("RacingManager")->addComponent<RacingManager>();
    for (int i = 0; i < 3; ++i) {
      race->BackGrounds.push_back(plain("BackGrounds" + std::to_string(i)));
      race->BackGrounds2.push_back(plain("BackGrounds2" + std::to_string(i)));
    }
    race->ScoreTExt = plain("ScoreTExt")->addComponent<Text>();

    auto canvas = scenes::canvas("Canvas");
    auto d = plain("DecoManager")->addComponent<DecoManager>();
    d->cam = camera->getComponent<Camera>();
    auto group = plain("masksParent0");
    for (int i = 0; i < maskCount; ++i) {
      auto mask = plain("Mask", group);
      mask->tag = "ColorMask";
      // Masks stand 0.15 apart with boxes 0.1 wide. A tool 0.1 wide centred on one mask ends 0.05
      // short of its neighbours and so touches that mask alone.
      mask->transform().setPosition({-3.0f + 0.15f * float(i), -3, 0});
      // A disabled sprite mask with an enabled collider is a bare spot; painting turns both round.
      mask->addComponent<SpriteMask>("blob", Vec2{0.1f, 0.1f})->setEnabled(false);
      mask->addComponent<BoxCollider2D>()->setSize({0.1f, 0.1f});
    }
    d->masksParent = {group};
    for (auto* list : {&d->RacingItems, &d->DecoItems, &d->RaceItems, &d->NonSelection}) list->push_back(plain("Item"));
    d->RaceItems[0]->setActive(false);
    d->buttom = plain("buttom");
    d->selection = plain("selection");
    d->selection->setActive(false);
    d->Tools = {withSprite("Brush", plain("BrushPlace"))};
    // Parked well below the picture, so that its move to the local origin when a colour is chosen
    // can be seen.
    d->Tools[0]->transform().setLocalPosition({0, -9, 0});
    d->done1 = createUIObject("done1", canvas, {100, 100}, {500, -100});
    d->done1->addComponent<Image>();
    d->done1->setActive(false);
    d->colorgrid = createUIObject("colorgrid", canvas, {1, 1});
    d->colorgrid->setActive(false);
    // The border shares its parent with the swatches, so it marks a swatch by taking over the same
    // local position.
    d->Border = createUIObject("Border", d->colorgrid, {100, 100});
    for (int i = 0; i < 2; ++i) {
      // Color0 lies at y = 100 and Color1 at y = 0, both at x = -500.
      auto swatch = createUIObject("Color" + std::to_string(i), d->colorgrid, {100, 100}, {-500, 100 - 100.0f * i});
      swatch->addComponent<Image>("", i ? kRed : kBlue);
    }
    d->sprayParticles = {scenes::sparkle("Spray", {}, {})};
    d->PlainColor = {"plain"};
    d->sprayColor = {"spray"};
    d->TextureColor = {"glitter"};
    d->Textures1 = {"tex0", "tex1"};
    d->fullscreenEffect = scenes::confetti("fullscreenEffect", {}, {});
    d->Buttons = plain("Buttons");
    d->Buttons->setActive(false);
    // The place of the page on show. Waiting pages stand 1500 to its left, at -1030, and pages
    // already passed go 1500 to its right, at 1970.
    d->pos = createUIObject("pos", canvas, {1, 1}, {470, 150});
    for (int i = 0; i < 3; ++i) {
      auto page = createUIObject(std::to_string(i), canvas, {300, 300}, {i ? 470.0f - 1500 : 470.0f, 150});
      // The first page starts hidden, so a test can see that finishing the paint opens it.
      page->setActive(i != 0);
      d->DecoGrid.push_back(page);
    }
    d->Drag = withSprite("Drag2", {});
    d->Drag->addComponent<BoxCollider2D>()->setEnabled(false);
    d->StampTemplate = Template{"Stamp", [] {
                                  auto s = withSprite("Stamp", {});
                                  s->transform().setLocalScale({kStampScale, kStampScale, kStampScale});
                                  return s;
                                }};
    d->HitEffect = scenes::sparkle("HitEffect", {}, {});
    d->TextureTool = withSprite("TextureTool", plain("TexturePlace"));
  }

  // Only marks the button as selected and triggers nothing. The manager's method reads the
  // selection, so this has to come before the call.
  void press(Ref<GameObject> button) { EventSystem::setSelected(button); }
  void chooseColor(int i) {
    press(deco->colorgrid->findChild("Color" + std::to_string(i)));
    deco->selectColor();
  }
  Ref<GameObject> mask(int i) { return deco->masksParent[0]->child(size_t(i)); }
  // Paints the masks from `from` up to but not including `to`, so paint(0, 30) adds 30 to the
  // count.
  void paint(int from, int to) {
    for (int i = from; i < to; ++i) deco->ColorMaskCollider(deco->Tools[0], mask(i));
  }
  SpriteRenderer& upper() { return *deco->ColorUpperlayer->getComponent<SpriteRenderer>(); }
  SpriteRenderer& lower() { return *deco->ColorLowerlayer->getComponent<SpriteRenderer>(); }
  bool painted(int i) { return mask(i)->getComponent<SpriteMask>()->enabled(); }
  // Bare also means paintable: with its collider still off, a mask could not be touched by a tool
  // again.
  bool bare(int i) { return !painted(i) && mask(i)->getComponent<BoxCollider2D>()->enabled(); }
  AudioSource& toolDone() { return *SoundManager::Instance->ToolDoneSound; }
  bool cheering() {
    // The cheer is picked at random, so any one of the sounds counts.
    for (auto& s : SoundManager::Instance->RandomSounds)
      if (s->isPlaying()) return true;
    return false;
  }
  // Stops what is still playing, so that a later check hears only new sounds.
  void silence() {
    toolDone().stop();
    for (auto& s : SoundManager::Instance->RandomSounds) s->stop();
  }
  Ref<GameObject> car() { return StartPoint::Instance->CurrentCar; }
  Ref<GameObject> holder() { return deco->ColorUpperlayer->parent(); }

  TestWorld world;
  Ref<DecoManager> deco;
  int maskCount = 40;
};

// ---------------------------------------------------------------- opening

TEST_F(DecoTest, TheStoredFlagOpensTheDecorationOrTheTrackSelection) {
  open(40, 1);
  EXPECT_TRUE(deco->DecoItems[0]->activeSelf());
  EXPECT_FALSE(deco->RacingItems[0]->activeSelf());
  EXPECT_TRUE(deco->colorgrid->activeSelf());
  EXPECT_FALSE(deco->Drag->activeSelf());
  EXPECT_FALSE(deco->selection->activeSelf());
  EXPECT_EQ(deco->CurrentCar, car());
  EXPECT_EQ(deco->ColorUpperlayer->name, "Upper");
  EXPECT_EQ(deco->ColorLowerlayer->name, "Lower");

  open(40, 0);
  EXPECT_TRUE(deco->selection->activeSelf());
  EXPECT_FALSE(deco->NonSelection[0]->activeSelf());
  EXPECT_FALSE(deco->colorgrid->activeSelf());
}

// ---------------------------------------------------------------- painting

TEST_F(DecoTest, APassIsCompleteTenMasksBeforeTheLastAndCheersOnlyOnce) {
  for (int masks : {40, 14}) {
    SCOPED_TRACE(masks);
    open(masks);
    chooseColor(0);
    EXPECT_TRUE(deco->done1->activeSelf());
    EXPECT_EQ(deco->Tools[0]->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(upper().color(), kBlue);
    // One mask short of completion: with 40 masks this paints 29 and with 14 it paints 3. The next
    // one, the 30th or the 4th, completes the pass.
    paint(0, masks - 11);
    EXPECT_TRUE(painted(0));
    EXPECT_FALSE(mask(0)->getComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(lower().enabled());
    EXPECT_FALSE(toolDone().isPlaying());
    EXPECT_TRUE(SoundManager::Instance->CleaningSound->isPlaying());

    paint(masks - 11, masks - 10);
    EXPECT_TRUE(toolDone().isPlaying());
    EXPECT_TRUE(cheering());
    EXPECT_TRUE(deco->isTool);
    EXPECT_TRUE(lower().enabled());
    EXPECT_EQ(lower().color(), kBlue);

    // a later mask of the same pass commits the look again, silently
    silence();
    deco->changeToTexture();
    paint(masks - 10, masks - 9);
    EXPECT_EQ(lower().sprite, "glitter");
    EXPECT_FALSE(toolDone().isPlaying());
    EXPECT_FALSE(cheering());
  }
}

TEST_F(DecoTest, ANewColourAfterACompletePassKeepsTheOldOneBelowAndStartsBare) {
  open();
  chooseColor(0);
  paint(0, 30);
  chooseColor(1);
  EXPECT_EQ(deco->Border->transform().localPosition(), (Vec3{-500, 0, 0}));
  EXPECT_EQ(deco->counter, 0);
  EXPECT_FALSE(deco->isTool);
  EXPECT_TRUE(lower().enabled());
  EXPECT_EQ(lower().color(), kBlue);
  EXPECT_EQ(upper().color(), kRed);
  // All 40 are checked, including the ten that the first pass never reached.
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(bare(i)) << i;
  EXPECT_EQ(deco->sprayParticles[0]->startColor, kRed);

  // Five masks are far from the 30 that complete a pass, so the lower layer must keep the first
  // colour.
  paint(0, 5);
  EXPECT_EQ(lower().color(), kBlue);
  EXPECT_EQ(deco->counter, 5);
}

TEST_F(DecoTest, SprayInThePassChangesThePaintedMasksAtOnceAndAfterItStartsANewPass) {
  open();
  chooseColor(0);
  paint(0, 10);
  deco->changeToSpray();
  EXPECT_EQ(upper().sprite, "spray");
  // The count stays at 10 because the pass is unfinished: only the look changes, and the masks
  // already painted show it at once.
  EXPECT_EQ(deco->counter, 10);
  EXPECT_TRUE(painted(9));

  // These twenty bring the count to 30 and complete the pass, so the next change of look starts a
  // new one instead of altering this one.
  paint(10, 30);
  deco->changeToColor();
  EXPECT_EQ(upper().sprite, "plain");
  EXPECT_EQ(deco->counter, 0);
  EXPECT_TRUE(bare(0));
  EXPECT_EQ(lower().sprite, "spray");  // the finished spray pass stays below
}

// Once chosen, a texture makes completed passes white; a colour choice afterwards ends it.
TEST_F(DecoTest, ATexturePaintsInItsOwnColoursUntilAColourIsChosen) {
  open();
  chooseColor(0);
  press(deco->DecoGrid[1]);  // named "1"
  // The name of the pressed object is the texture's index: "1" picks the second entry, tex1.
  deco->selectTexture();
  EXPECT_TRUE(deco->isTexture);
  EXPECT_EQ(upper().sprite, "tex1");
  EXPECT_EQ(upper().color(), Color::white());
  paint(0, 30);
  EXPECT_EQ(lower().sprite, "tex1");
  EXPECT_EQ(lower().color(), Color::white());
  // The texture tool moves to its place over time, so its position is read once the move is over.
  world.seconds(0.6);
  EXPECT_EQ(deco->TextureTool->transform().localPosition(), (Vec3{5.23f, 1.85f, 0}));

  chooseColor(1);
  EXPECT_FALSE(deco->isTexture);
  paint(0, 30);
  EXPECT_EQ(lower().color(), kRed);
}

TEST_F(DecoTest, PaintToolsReportTheMasksTheyTouchAndWheelItemsTheWheels) {
  open();
  chooseColor(0);
  Ref<GameObject> tool, item, wheel = car()->child(1);
  world.build([&] {
    // The vehicle's wheel gets its tag here, so that the wheel item can recognise it.
    wheel->tag = "Wheel";
    tool = withSprite("Brush2", {}, "brush");
    item = withSprite("WheelItem", {}, "gold_wheel");
    for (auto& [obj, wheels] : {std::pair{tool, false}, std::pair{item, true}}) {
      auto box = obj->addComponent<BoxCollider2D>();
      box->setSize({0.1f, 0.1f});
      box->setTrigger(true);
      obj->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
      obj->addComponent<PaintContact>()->wheelItem = wheels;
      // Both start far from the vehicle and the masks, so no contact happens before the test moves
      // them.
      obj->transform().setPosition({20, 20, 0});
    }
  });
  world.frames(2);
  tool->transform().setPosition(mask(3)->transform().position());
  item->transform().setPosition(mask(5)->transform().position());
  world.frames(3);
  EXPECT_TRUE(painted(3));
  EXPECT_FALSE(painted(5));  // wheel items do not paint

  // The same item that left mask 5 alone now gives the wheel its sprite and is used up: its
  // collider and picture go off.
  item->transform().setPosition(wheel->transform().position());
  world.frames(3);
  EXPECT_EQ(wheel->getComponent<SpriteRenderer>()->sprite, "gold_wheel");
  EXPECT_FALSE(item->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(item->getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(deco->HitEffect->isPlaying());
  EXPECT_TRUE(cheering());
}

// ---------------------------------------------------------------- stickers

TEST_F(DecoTest, DoneOpensTheStickersAndTheArrowsStopAtTheEnds) {
  open();
  chooseColor(0);
  press(deco->done1);
  deco->ColorDoneFunc();
  EXPECT_FALSE(deco->done1->activeSelf());
  EXPECT_FALSE(deco->colorgrid->activeSelf());
  EXPECT_FALSE(deco->masksParent[0]->activeSelf());
  EXPECT_FALSE(deco->Tools[0]->activeSelf());
  EXPECT_TRUE(deco->Buttons->activeSelf());
  EXPECT_TRUE(deco->DecoGrid[0]->activeSelf());
  EXPECT_TRUE(deco->Drag->activeSelf());

  auto at = [&](int page) { return deco->DecoGrid[size_t(page)]->transform().localPosition().x; };
  deco->Left();
  world.seconds(1.1);
  EXPECT_EQ(deco->GridCounter, 0);
  EXPECT_EQ(at(0), 470);
  // Three presses but only two moves, since the last page is reached after the second. Each slide
  // is waited out before the next press.
  for (int i = 0; i < 3; ++i) deco->Right(), world.seconds(1.1);
  EXPECT_EQ(deco->GridCounter, 2);
  EXPECT_EQ(at(0), 470 + 1500);
  EXPECT_EQ(at(1), 470 + 1500);
  EXPECT_EQ(at(2), 470);
  deco->Left();
  world.seconds(1.1);
  EXPECT_EQ(deco->GridCounter, 1);
  EXPECT_EQ(at(2), 470 - 1500);
  EXPECT_EQ(at(1), 470);
}

TEST_F(DecoTest, StickersStayOnTheVehicleAndThoseOfPageOneAreEnlarged) {
  open();
  size_t before = holder()->childCount();
  deco->Drag->transform().setPosition({1, 2, 0});
  // The cursor is still called Drag2 and carries no sticker, so nothing may be added to the
  // vehicle.
  deco->Past();  // nothing picked yet
  EXPECT_EQ(holder()->childCount(), before);

  struct Case {
    int page;
    float scale;
  };
  // A sticker from page 0 keeps the template's scale of 0.5, while one from page 1 is set to 1.7.
  for (Case c : {Case{0, kStampScale}, Case{1, 1.7f}}) {
    press(deco->DecoGrid[size_t(c.page)]);
    deco->showDecoGrid();
    EXPECT_EQ(deco->GridNumber, c.page);
    EXPECT_TRUE(deco->DecoGrid[size_t(c.page)]->activeSelf());
    // The name and the sprite together stand for a picked sticker, done by hand instead of by
    // pressing one.
    deco->Drag->name = "Drag";
    deco->Drag->getComponent<SpriteRenderer>()->sprite = "star" + std::to_string(c.page);
    world.frames(1);  // the cursor follows the pointer
    Vec3 at = deco->Drag->transform().position();
    deco->Past();
    ASSERT_TRUE(deco->temp);
    EXPECT_EQ(deco->temp->parent(), holder());
    EXPECT_EQ(deco->temp->getComponent<SpriteRenderer>()->sprite, "star" + std::to_string(c.page));
    // Compared in world space: the sticker now hangs under the vehicle's paint holder, so its
    // local position differs from the cursor's.
    Vec3 placed = deco->temp->transform().position();
    EXPECT_NEAR(placed.x, at.x, 1e-4);
    EXPECT_NEAR(placed.y, at.y, 1e-4);
    EXPECT_FLOAT_EQ(deco->temp->transform().localScale().x, c.scale);
    EXPECT_TRUE(deco->Drag->getComponent<BoxCollider2D>()->enabled());
  }
}

// ---------------------------------------------------------------- the race

TEST_F(DecoTest, TheRaceTakesTheDecoratedVehicleAtItsVariantsScale) {
  struct Case {
    int variant;
    Vec3 scale;
  };
  // Variants 0, 1 and 12 stay at full size. For 6 and 11 the z scale differs from x and y, so all
  // three numbers are compared.
  for (Case c : {Case{0, {1, 1, 1}}, Case{1, {1, 1, 1}}, Case{2, {0.25f, 0.25f, 0.25f}},
                 Case{6, {0.336f, 0.336f, 0.366f}}, Case{11, {0.2f, 0.2f, 0.26f}}, Case{12, {1, 1, 1}}}) {
    SCOPED_TRACE(c.variant);
    open();
    // Stored after open(), because loading a level writes the first vehicle's number back to this
    // key.
    PlayerPrefs::setInt("CurrentCar", c.variant);
    deco->RaceSlection();
    EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 0);
    EXPECT_TRUE(deco->selection->activeSelf());
    EXPECT_FALSE(deco->NonSelection[0]->activeSelf());
    // Moved away first, so that finding it at (0, 1, 0) shows that startRace() put it back at the
    // start.
    car()->transform().setPosition({-4, 3, 0});
    deco->startRace();
    EXPECT_EQ(car()->transform().localScale(), c.scale);
    EXPECT_EQ(car()->transform().position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(car()->child(0)->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(deco->cam->orthographicSize, 6.4f);
    EXPECT_TRUE(deco->cam->gameObject().getComponent<CameraFollow>()->enabled());
    EXPECT_TRUE(deco->cam->gameObject().child(0)->activeSelf());
    EXPECT_TRUE(deco->RaceItems[0]->activeSelf());
    EXPECT_TRUE(deco->buttom->activeSelf());
    EXPECT_FALSE(deco->selection->activeSelf());
  }
}

// The booth left by its home button leaves no flag up: the builder's truck's level, reached from
// the map later, opens as the level. Back opens the booth again.
TEST_F(DecoTest, HomeLowersTheBoothFlagAndBackRaisesIt) {
  SceneManager::registerScene("selection", [] {});
  open(40, 1);
  deco->Home();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "selection");
  EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 0);
  open(40, 0);
  deco->Back();
  world.frames(2);
  EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 1);
  // Reads Instance anew, because deco was fetched before Back() ran and may belong to the replaced
  // scene.
  EXPECT_TRUE(DecoManager::Instance->colorgrid->activeSelf());
}

TEST_F(DecoTest, ATrackPressStoresItsNumberAndStartsTheRaceOnceASecondLater) {
  open(40, 0);
  Ref<GameObject> track, other;
  world.build([&] {
    auto effect = scenes::sparkle("TrackHit", {}, {0, 0, 7});
    // The first round fills `track` with the object named 2 at x = 3, the second fills `other`
    // with the one named 1 at x = -3. Their boxes are 2 wide and do not overlap, so a tap hits one
    // of them only.
    for (auto [name, x] : {std::pair{"2", 3.0f}, std::pair{"1", -3.0f}}) {
      auto t = plain(name);
      t->transform().setPosition({x, -2, 0});
      t->addComponent<BoxCollider2D>()->setSize({2, 2});
      t->addComponent<CarSelection>()->HitEffect = effect;
      (track ? other : track) = t;
    }
  });
  world.frames(1);
  world.tap(track);
  EXPECT_EQ(PlayerPrefs::getInt("CurrentLevel"), 2);
  Ref<ParticleSystem> effect = track->getComponent<CarSelection>()->HitEffect;
  // The effect moves to the pressed track in x and y but keeps its own depth of 7.
  EXPECT_EQ(effect->transform().position(), (Vec3{3, -2, 7}));
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(SoundManager::Instance->TouchSound->isPlaying());
  Rigidbody2D& body = *car()->child(0)->getComponent<Rigidbody2D>();
  world.seconds(0.8);
  EXPECT_EQ(body.bodyType(), BodyType::Kinematic);
  // Falls about 0.8 s after the first press, so its own start would be due at about 1.8 s, when
  // the race is already running.
  world.tap(other);  // a second press while the first one waits
  world.seconds(0.3);
  EXPECT_EQ(body.bodyType(), BodyType::Dynamic);

  // the second press's start comes later and must not put the vehicle back at the start
  car()->transform().setPosition({5, 1, 0});
  // Waits past the moment of the second start. A restart would put the vehicle back at x = 0, so
  // staying near 5 shows that it was ignored.
  world.seconds(1);
  EXPECT_NEAR(car()->transform().position().x, 5, 0.5);
  // The second press starts nothing, yet its track number is still the one stored.
  EXPECT_EQ(PlayerPrefs::getInt("CurrentLevel"), 1);
}

}  // namespace
