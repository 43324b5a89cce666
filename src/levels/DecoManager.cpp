/*
 * Runs painting, stickers and the switch to racing on one vehicle. Paint lives in two sprites:
 * each contact reported to ColorMaskCollider uncovers the upper one at that mask and raises
 * counter, and once enough masks are painted the look is copied to the lower one, which needs no
 * masks. Choosing a colour or texture starts the count and the masks afresh. ColorDoneFunc moves
 * on to the stickers, and startRace hands the body to physics at the start point. All of this
 * relies on start having found CurrentCar and its paint layers.
 */
#include "levels/DecoManager.h"

#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

using namespace pf;

Ref<DecoManager> DecoManager::Instance;

namespace {
constexpr int kMasksLeftBare = 10;  // a pass is complete this many masks before the last
constexpr float kPageSlide = 1500;  // canvas units: a page parked beside the visible one
constexpr float kRaceZoom = 6.4f;

SpriteRenderer& spriteOf(Ref<GameObject> obj) { return *obj->getComponent<SpriteRenderer>(); }

void showAll(const std::vector<Ref<GameObject>>& objs, bool on) {
  for (auto& o : objs) o->setActive(on);
}

// A button that uses this must be named by a number, the index it chooses.
int pressedIndex() { return parseInt(EventSystem::selected()->name); }

// Race scales of the vehicle variants from 2 up; 0, 1 and those above race as decorated.
constexpr Vec3 kRaceScales[] = {{0.25f, 0.25f, 0.25f}, {0.23f, 0.23f, 0.23f},    {0.27f, 0.27f, 0.27f},
                                {0.24f, 0.24f, 0.27f}, {0.336f, 0.336f, 0.366f}, {0.26f, 0.26f, 0.26f},
                                {0.27f, 0.27f, 0.26f}, {0.265f, 0.265f, 0.26f},  {0.26f, 0.26f, 0.26f},
                                {0.2f, 0.2f, 0.26f}};
constexpr int kFirstScaledVariant = 2;
}  // namespace

void DecoManager::awake() { Instance = this; }

void DecoManager::start() {
  if (PlayerPrefs::getInt("isDeco") == 1) {
    showAll(RacingItems, false);
    showAll(DecoItems, true);
    colorgrid->setActive(true);
    Drag->setActive(false);
  } else {
    selection->setActive(true);
    showAll(NonSelection, false);
  }
  // Set in both modes, since startRace needs the vehicle too. paintHolder reads CurrentCar, so it
  // comes first.
  CurrentCar = StartPoint::Instance->CurrentCar;
  ColorUpperlayer = paintHolder()->child(0);
  ColorLowerlayer = ColorUpperlayer->child(0);
}

// The cursor goes wherever the pointer is, shown or not.
void DecoManager::update() {
  Vec2 at = Input::pointerWorldPosition();
  Drag->transform().setPosition({at.x, at.y, 0});
}

int DecoManager::variant() { return PlayerPrefs::getInt("CurrentCar"); }

// A group of 40 masks is complete at 30.
int DecoManager::threshold(Ref<GameObject> group) { return int(group->childCount()) - kMasksLeftBare; }

// The holder is found as the body's last child, so nothing may be appended to the body after it;
// Past hangs stickers on the holder instead.
Ref<GameObject> DecoManager::paintHolder() const {
  Ref<GameObject> body = CurrentCar->child(0);
  return body->child(body->childCount() - 1);
}

// Makes each mask unpainted again: it uncovers nothing and can be hit. Callers zero counter
// themselves, and without that the count would no longer match the masks.
void DecoManager::resetMasks() {
  for (size_t i = 0; i < ColorMaskParent->childCount(); ++i) {
    Ref<GameObject> mask = ColorMaskParent->child(i);
    mask->getComponent<SpriteMask>()->setEnabled(false);
    mask->getComponent<BoxCollider2D>()->setEnabled(true);
  }
}

// A colour choice starts a new pass; a finished one stays below it. Choosing a colour also ends
// the texture: a pass completed with a colour keeps that colour.
void DecoManager::selectColor() {
  Ref<GameObject> pressed = EventSystem::selected();
  Border->transform().setLocalPosition(pressed->transform().localPosition());
  isTool = false;
  isTexture = false;
  SoundManager::Instance->TouchSound->play();
  ColorMaskParent = masksParent.at(size_t(variant()));
  done1->setActive(true);
  // Must come before the new colour and the zeroed counter, as it reads the old ones. Of 40 masks,
  // 30 painted keep the old colour underneath; with 29 the pass is dropped.
  if (passComplete()) {
    spriteOf(ColorLowerlayer).setColor(spriteOf(ColorUpperlayer).color());
    spriteOf(ColorLowerlayer).setEnabled(true);
  }
  resetMasks();
  Color chosen = pressed->getComponent<Image>()->color();
  spriteOf(ColorUpperlayer).setColor(chosen);
  for (auto& tool : Tools) tool->transform().setLocalPosition({0, 0, 0});
  counter = 0;
  for (auto& spray : sprayParticles) spray->setStartColor(chosen);
}

void DecoManager::setUpperLook(const std::vector<std::string>& looks) {
  spriteOf(ColorUpperlayer).sprite = looks.at(size_t(variant()));
}

// Painted masks take the new look at once; after a complete pass the look starts a new one.
void DecoManager::changeLook(const std::vector<std::string>& looks) {
  setUpperLook(looks);
  if (!passComplete()) return;
  counter = 0;
  resetMasks();
}

void DecoManager::changeToColor() { changeLook(PlainColor); }

void DecoManager::changeToSpray() { changeLook(sprayColor); }

// Swaps the look without starting a new pass, even after a complete one; selectTexture does that
// once a texture is picked.
void DecoManager::changeToTexture() { setUpperLook(TextureColor); }

// A mask counts once per pass, because its collider goes off when it is painted. In a group of 40
// the 30th contact plays the completion sounds and commits the paint; later ones commit again,
// while isTool keeps the sounds from repeating.
void DecoManager::ColorMaskCollider(Ref<GameObject>, Ref<GameObject> collision) {
  collision->getComponent<SpriteMask>()->setEnabled(true);
  collision->getComponent<BoxCollider2D>()->setEnabled(false);
  ++counter;
  AudioSource& cleaning = *SoundManager::Instance->CleaningSound;
  if (!cleaning.isPlaying()) cleaning.play();
  if (counter < threshold(masksParent.at(size_t(variant())))) return;
  if (!isTool) {
    SoundManager::Instance->ToolDoneSound->play();
    SoundManager::Instance->PlayRandomSounds();
    isTool = true;
  }
  commitPaint();
  // A texture brings its own colours, so neither layer may keep a tint.
  if (isTexture) {
    spriteOf(ColorUpperlayer).setColor(Color::white());
    spriteOf(ColorLowerlayer).setColor(Color::white());
  }
}

// The finished look goes onto the lower layer, which shows everywhere.
void DecoManager::commitPaint() {
  SpriteRenderer& upper = spriteOf(ColorUpperlayer);
  SpriteRenderer& lower = spriteOf(ColorLowerlayer);
  lower.setColor(upper.color());
  lower.setEnabled(true);
  lower.sprite = upper.sprite;
}

// Unfinished paint is dropped with the masks, while a completed pass is already on the lower
// layer. A variant outside 0 to 11 keeps its current sprite.
void DecoManager::selectTexture() {
  int index = pressedIndex();
  Tween::moveTo(TextureTool, {5.23f, 1.85f, 0}).local().time(0.5f).ease(Ease::Linear);
  counter = 0;
  ColorMaskParent->setActive(true);
  isTool = false;
  isTexture = true;
  resetMasks();
  spriteOf(ColorUpperlayer).setColor(Color::white());
  int v = variant();
  if (v >= 0 && v <= 11) spriteOf(ColorUpperlayer).sprite = texturesOf(v).at(size_t(index));
}

// Variant 0 reads Textures1 and variant 11 Textures12. The index is not checked here, so the
// caller must keep it within 0 to 11.
const std::vector<std::string>& DecoManager::texturesOf(int v) const {
  const std::vector<std::string>* all[] = {&Textures1, &Textures2, &Textures3, &Textures4,  &Textures5,  &Textures6,
                                           &Textures7, &Textures8, &Textures9, &Textures10, &Textures11, &Textures12};
  return *all[v];
}

// The upper layer shows only inside masks, so switching their group off leaves just the committed
// paint.
void DecoManager::ColorDoneFunc() {
  EventSystem::selected()->setActive(false);
  ColorMaskParent->setActive(false);
  colorgrid->setActive(false);
  Buttons->setActive(true);
  fullscreenEffect->play();
  showAll(Tools, false);
  DecoGrid.at(0)->setActive(true);
  Drag->setActive(true);
}

void DecoManager::showDecoGrid() {
  int index = pressedIndex();
  SoundManager::Instance->TouchSound->play();
  GridNumber = index;
  showAll(DecoGrid, false);
  DecoGrid.at(size_t(index))->setActive(true);
  showAll(Tools, false);
  Tween::moveTo(TextureTool, {5.67f, -5, 0}).local().time(0.5f).ease(Ease::Linear);
}

// The page in view leaves one slide to the right (`step` 1) or left (-1), and the page `step`
// further on comes to its place.
void DecoManager::slidePage(int step) {
  // With pos at x 0 and GridCounter 1, a step of 1 sends page 1 to x 1500 and brings page 2 to 0.
  // Callers check that the next page exists.
  Vec3 at = pos->transform().localPosition();
  Tween::moveTo(DecoGrid.at(size_t(GridCounter)), at + Vec3{kPageSlide * float(step), 0, 0})
      .local()
      .time(1)
      .ease(Ease::Linear);
  GridCounter += step;
  Tween::moveTo(DecoGrid.at(size_t(GridCounter)), at).local().time(1).ease(Ease::Linear);
}

void DecoManager::Right() {
  // The size becomes an int before the subtraction, so an empty list gives -2 and not a huge
  // unsigned number. With four pages the last slide starts from page 2.
  if (GridCounter <= int(DecoGrid.size()) - 2) slidePage(1);
}

void DecoManager::Left() {
  if (GridCounter >= 1) slidePage(-1);
}

void DecoManager::Past() {
  if (Drag->name == "Drag2") return;
  Drag->getComponent<BoxCollider2D>()->setEnabled(true);
  temp = instantiate(StampTemplate, Drag->transform().position(), Quat{});
  spriteOf(temp).sprite = spriteOf(Drag).sprite;
  // As a child of the paint holder the sticker travels with the vehicle, and the scale set below
  // is relative to that holder.
  temp->setParent(paintHolder());
  SoundManager::Instance->TouchSound->play();
  if (GridNumber == 1) temp->transform().setLocalScale({1.7f, 1.7f, 1.7f});
  SoundManager::Instance->PlayRandomSounds();
}

// The piece hands its look to the wheel, then vanishes and stops colliding, so the next contact
// does not fit it again.
void DecoManager::ChangeWheel(Ref<GameObject> obj, Ref<GameObject> collision) {
  SoundManager::Instance->PlayRandomSounds();
  spriteOf(collision).sprite = spriteOf(obj).sprite;
  obj->getComponent<BoxCollider2D>()->setEnabled(false);
  spriteOf(obj).setEnabled(false);
  HitEffect->transform().setPosition(collision->transform().position());
  HitEffect->play();
}

void DecoManager::RaceSlection() {
  Time::setTimeScale(1);
  PlayerPrefs::setInt("isDeco", 0);
  selection->setActive(true);
  for (auto& obj : NonSelection)
    if (obj) obj->setActive(false);
}

// Runs once: a second track press before the race begins would put the vehicle back at the start.
void DecoManager::startRace() {
  if (raceStarted_) return;
  raceStarted_ = true;
  PlayerPrefs::setInt("isDeco", 0);
  buttom->setActive(true);
  fullscreenEffect->play();
  selection->setActive(false);
  showAll(RaceItems, true);
  cam->gameObject().getComponent<CameraFollow>()->setEnabled(true);
  cam->orthographicSize = kRaceZoom;
  cam->gameObject().child(0)->setActive(true);
  Ref<GameObject> body = CurrentCar->child(0);
  body->getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
  // The decoration outline, where a vehicle has one.
  if (auto outline = body->child(0)->getComponent<PolygonCollider2D>()) {
    // Disabled first so that it stops colliding at once, even if destroy removes it later.
    outline->setEnabled(false);
    destroy(outline);
  }
  CurrentCar->transform().setPosition(StartPoint::Instance->transform().position());
  RacingManager::Instance->startRace();
  scaleForRace();
}

void DecoManager::scaleForRace() {
  // Variant 2 takes slot 0 and variant 11 slot 9, the last. Variant 1 gives -1 and variant 12
  // gives 10, so both keep their scale.
  int v = variant();
  int slot = v - kFirstScaledVariant;
  if (slot >= 0 && slot < int(std::size(kRaceScales))) CurrentCar->transform().setLocalScale(kRaceScales[slot]);
}

// Left up, the flag would open the builder's truck's own level from the map as the paint booth.
void DecoManager::Home() {
  PlayerPrefs::setInt("isDeco", 0);
  SceneManager::loadScene("selection");
}

// With the flag at 1, the reloaded scene opens the painting again.
void DecoManager::Back() {
  PlayerPrefs::setInt("isDeco", 1);
  SceneManager::loadScene("Level0");
}
