#include "levels/WashingManager.h"

#include <string>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/MoveHelperGen.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "shell/StoredSlot.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

using namespace pf;

Ref<WashingManager> WashingManager::Instance;

namespace {

constexpr Vec3 kTray{4.8f, -7.8f, 0};
constexpr Vec3 kToolUp{3.98f, -2.57f, 0};
constexpr float kToolUpTime = 0.5f;
// A patch starts at alpha 1 and is done below 0.3, which takes about 350 reports. The shiner needs
// about 194 reports (0.97 / 0.005) and the roller about 490 frames (0.98 / 0.002).
constexpr float kDustPerReport = 0.002f;
constexpr float kDustDone = 0.3f;
constexpr int kDustPatches = 2;
constexpr float kShinePerReport = 0.005f;
constexpr float kShineDone = 0.97f;
constexpr float kRollPerFrame = 0.002f;  // per frame, not per second
constexpr float kRollDone = 0.98f;
constexpr int kMarksLeftOver = 3;  // a stage ends when all but these are done
constexpr Vec3 kPanelAway{100, 0, 0};
constexpr float kCarOffX = 14;

SoundManager& sounds() { return *SoundManager::Instance; }

void playUnlessPlaying(AudioSource& sound) {
  if (!sound.isPlaying()) sound.play();
}

void setBox(GameObject& obj, bool on) { obj.getComponent<BoxCollider2D>()->setEnabled(on); }
void setSprite(GameObject& obj, bool on) { obj.getComponent<SpriteRenderer>()->setEnabled(on); }

// Takes setBox or setSprite as fn, so each child of the group must carry that component.
void forEachChild(GameObject& group, void (*fn)(GameObject&, bool), bool on) {
  for (size_t i = 0; i < group.childCount(); ++i) fn(*group.child(i), on);
}

void setSwing(GameObject& obj, bool on) { obj.getComponent<MoveHelperGen>()->setEnabled(on); }

}  // namespace

// Set in awake so that the contact scripts find the manager once play begins.
void WashingManager::awake() { Instance = this; }

void WashingManager::start() {
  CurrentCar = Cars.at(storedSlot("CurrentCar", Cars.size(), "WashingManager"));
  for (auto& car : Cars) car->setActive(false);
  CurrentCar->setActive(true);
  Ref<GameObject> marks = CurrentCar->child(CurrentCar->childCount() - 1);
  shampoDropParent = marks->child(0);
  spongeParent = marks->child(1);
  WaterParent = marks->child(2);
  TyreDustParent = marks->child(3);
  Mudparent = CurrentCar->child(CurrentCar->childCount() - 2);
  for (auto& b : buttons) b->setActive(false);
  for (size_t k = 0; k <= 3; ++k) buttons.at(k)->setActive(true);
  FullScreenEffect->gameObject().setActive(true);
}

// Counted per frame, but not while the pause panel holds the game.
void WashingManager::update() {
  // Only the roller counts by time; the other stages advance through contact reports.
  if (!isRoller || Time::paused()) return;
  showBar(kRollPerFrame);
  if (StatusSlider->value() >= kRollDone) rollerDone();
}

// ---------------------------------------------------------------- choosing a tool

void WashingManager::ShowTool() {
  counter = 0;
  Ref<GameObject> pressed = EventSystem::selected();
  pressed->getComponent<Image>()->raycastTarget = false;
  ToolNumber = parseInt(pressed->name);
  // Not while the vehicle is changing: a cycle ended before the next one has its vehicle back
  // would send the vehicle round twice, or in behind the level-complete pop-up.
  if (!carChanging_) showDoneButton();
  toolsToTray();
  Ref<GameObject> tool = Tools.at(size_t(ToolNumber));
  setBox(*tool, false);
  tool->getComponent<ScaleHelper2>()->setEnabled(true);
  if (tool->childCount() > 0) setBox(*tool->child(0), true);
  for (GameObject* group : {&*shampoDropParent, &*spongeParent, &*WaterParent}) forEachChild(*group, setBox, true);
  rollerTo(-10);
  Tween::moveTo(tool, kToolUp).time(kToolUpTime).ease(Ease::OutBounce).local();
  startSequence("toolLands", &WashingManager::toolLands, tool);
  // While the roller's button is out its stage is running (the hose's button belongs to it): the
  // bar keeps how far the roller has got.
  if (RollerButton->activeSelf())
    StatusSlider->gameObject().setActive(false);
  else
    hideBar();
  for (size_t i = 0; i < TyreDustParent->childCount(); ++i)
    TyreDustParent->child(i)->getComponent<SpriteRenderer>()->setColor(Color::white());
}

void WashingManager::showDoneButton() {
  if (Third) {
    done3->setActive(true);
  } else if (isSecond) {
    done->setActive(false);
    doneBtn2->setActive(true);
  } else {
    done->setActive(true);
    doneBtn2->setActive(false);
  }
}

// A tool grabbed on its way up would glide back to where it was grabbed, below the screen, and
// its button no longer answers: it is taken only once it has landed.
Sequence WashingManager::toolLands(Ref<GameObject> tool) {
  // Waits exactly as long as the tool's rise. Clearing isStop also lets WashToolContact start
  // reporting, since it ignores a locked tool.
  co_await wait(kToolUpTime);
  setBox(*tool, true);
  if (Ref<Drag> drag = tool->getComponent<Drag>()) drag->isStop = false;
}

// ---------------------------------------------------------------- marks

// One mark done; true when it ended the stage. A mark counts once: its collider goes off.
bool WashingManager::markTouched(Ref<GameObject> obj, Ref<GameObject> mark, GameObject& group, AudioSource* sound,
                                 bool showMark) {
  // With 10 marks each touch adds 0.1 to the bar, and the seventh ends the stage because 10 - 3 =
  // 7. A group of three or fewer ends at its first mark. showMark is true for tools that make foam
  // or drops appear and false for the towel, which wipes them off.
  size_t marks = group.childCount();
  if (sound) playUnlessPlaying(*sound);
  setBox(*mark, false);
  setSprite(*mark, showMark);
  playToolParticles(*obj);
  counter += 1;
  showBar(1.0f / float(marks));
  if (counter < int(marks) - kMarksLeftOver) return false;
  finishMarks(obj, group);
  return true;
}

void WashingManager::finishMarks(Ref<GameObject> obj, GameObject& group) {
  sounds().ToolDoneSound->play();
  toolsToTray();
  hideBar();
  FullScreenEffect->play();
  counter = 0;
  Ref<GameObject> tool = Tools.at(size_t(ToolNumber));
  setBox(*obj, false);
  setBox(*tool, true);
  // Started after toolsToTray so that the tool just used goes down with a bounce instead of the
  // plain glide.
  bounceAway(tool);
  // Draws the whole group, including the marks left untouched when the stage ended early.
  forEachChild(group, setSprite, true);
}

void WashingManager::ShampoDropCollider(Ref<GameObject> obj, Ref<GameObject> collision) {
  if (!markTouched(obj, collision, *shampoDropParent, &*sounds().DropSound, true)) return;
  stopPulse(0);
  // In the second cycle the roller takes the place of sponge and water gun. The drops are hidden
  // first so that showWater can reveal them one by one.
  if (isSecond) {
    setPressable(4, true);
    RollerButton->setActive(true);
    forEachChild(*WaterParent, setSprite, false);
  } else {
    pulseOn(1);
  }
}

void WashingManager::SpongeDropCollider(Ref<GameObject> obj, Ref<GameObject> collision) {
  if (!markTouched(obj, collision, *spongeParent, &*sounds().CleaningSound, true)) return;
  stopPulse(1);
  pulseOn(2);
  // The mud disappears under the foam, and the drops' group must be active before the water gun
  // can touch it.
  Mudparent->setActive(false);
  WaterParent->setActive(true);
}

void WashingManager::WaterDropCollider(Ref<GameObject> obj, Ref<GameObject> collision) {
  if (!markTouched(obj, collision, *WaterParent, nullptr, true)) return;
  // Rinsing removes the foam as a whole, whichever marks were touched.
  spongeParent->setActive(false);
  stopPulse(2);
  if (Third) {
    pulseOn(3);
    WaterParent->setActive(true);
  } else if (isSecond) {
    setPressable(2, false);
    pulseOn(5);
  } else {
    pulseOn(3);
  }
}

void WashingManager::TowelCollider(Ref<GameObject> obj, Ref<GameObject> collision) {
  if (!markTouched(obj, collision, *WaterParent, &*sounds().CleaningSound, false)) return;
  stopPulse(3);
  WaterParent->setActive(false);
  // The towel closes each cycle: the third ends the level, the earlier two lead through done1 to
  // the next one.
  if (Third)
    LevelUPfunc();
  else
    done1();
}

// ---------------------------------------------------------------- rubbing

void WashingManager::TyreDustCollider(Ref<GameObject> obj, Ref<GameObject> collision) {
  playUnlessPlaying(*sounds().CleaningSound);
  playToolParticles(*obj);
  collision->child(0)->setActive(false);
  Ref<SpriteRenderer> patch = collision->getComponent<SpriteRenderer>();
  cl = patch->color();
  cl.a -= kDustPerReport;
  patch->setColor(cl);
  showBar(kDustPerReport);
  // The patch's own alpha decides, not the bar, which has reached only about 0.7 by then.
  if (cl.a >= kDustDone) return;
  dustPatchDone(*collision);
  if (counter < kDustPatches) return;
  dustStageDone();
}

void WashingManager::dustPatchDone(GameObject& patch) {
  // The bar starts over for the second patch, while counter remembers that one is finished.
  StatusSlider->setValue(0);
  patch.setActive(false);
  counter += 1;
  FullScreenEffect->play();
  sounds().ToolDoneSound->play();
}

void WashingManager::dustStageDone() {
  setBox(*Tools.at(4), false);
  sounds().ToolDoneSound->play();
  toolsToTray();
  hideBar();
  stopPulse(5);
  setPressable(5, false);
  pulseOn(3);
  TyreDustParent->setActive(false);
}

void WashingManager::shinerCollider() {
  showBar(kShinePerReport);
  // Here the bar itself is the count, so it relies on ShowTool having set it to 0.
  if (StatusSlider->value() < kShineDone) return;
  shinerDone();
}

// The bar stays full until the next tool is chosen.
void WashingManager::shinerDone() {
  Ref<GameObject> shiner = Tools.at(6);
  setBox(*shiner, false);
  // The shiner's child has a collider of its own, which has to go off as well.
  setBox(*shiner->child(0), false);
  shiner->child(0)->setActive(false);
  FullScreenEffect->play();
  stopPulse(6);
  setPressable(6, false);
  pulseOn(1);
  DummyCollider->setActive(false);
  sounds().ToolDoneSound->play();
  toolsToTray();
}

// ---------------------------------------------------------------- the roller

void WashingManager::StartRoller() {
  sounds().RollerSound->play();
  isRoller = true;
  // Local x 1 is the working place and -10 the place aside. The bar is hidden below, but update
  // shows it again with its value kept, so rolling can be stopped and resumed.
  rollerTo(1);
  setRollerSwing(true);
  WaterParent->setActive(true);
  startSequence("showWater", &WashingManager::showWater);
  StatusSlider->gameObject().setActive(false);
  RollerButton->getComponent<ScaleHelper2>()->setEnabled(false);
  RollerButton->transform().setLocalScale({0.7f, 0.7f, 0.7f});
}

void WashingManager::stopRoller() {
  sounds().RollerSound->stop();
  isRoller = false;
  rollerTo(1);
  setRollerSwing(false);
  RollerButton->transform().setLocalScale({0.82f, 0.82f, 0.82f});
  RollerButton->getComponent<ScaleHelper2>()->setEnabled(true);
}

void WashingManager::rollerDone() {
  isRoller = false;
  FullScreenEffect->play();
  hideBar();
  stopPulse(4);
  setPressable(4, false);
  RollerButton->setActive(false);
  pulseOn(5);
  rollerTo(-10);
  // hideRoller takes over from here: it moves the roller on to x -20 after two seconds and
  // switches it off two seconds later, when that one-second move is over.
  startSequence("hideRoller", &WashingManager::hideRoller);
}

Sequence WashingManager::showWater() {
  // One drop appears every 0.2 seconds, so ten drops take about two seconds.
  for (size_t i = 0; i < WaterParent->childCount(); ++i) {
    co_await wait(0.2);
    setSprite(*WaterParent->child(i), true);
  }
}

Sequence WashingManager::hideRoller() {
  sounds().RollerSound->stop();
  sounds().ToolDoneSound->play();
  toolsToTray();
  co_await wait(2);
  Tween::stop(roller);
  Tween::moveTo(roller, {-20, 0, 0}).time(1).ease(Ease::Linear).local();
  co_await wait(2);
  roller->setActive(false);
}

// The done button can end the second cycle before its roller has: the roller leaves with it.
void WashingManager::putRollerAway() {
  // The active roller button is the sign of an unfinished roller stage: the second shampoo turns
  // it on and rollerDone turns it off.
  if (!RollerButton->activeSelf()) return;
  isRoller = false;
  sounds().RollerSound->stop();
  setRollerSwing(false);
  RollerButton->setActive(false);
  rollerTo(-10);
}

void WashingManager::rollerTo(float x) { Tween::moveTo(roller, {x, 0, 0}).time(1).ease(Ease::Linear).local(); }

void WashingManager::setRollerSwing(bool on) {
  setSwing(*roller->child(0), on);
  setSwing(*roller->child(1), on);
}

// ---------------------------------------------------------------- cycles

void WashingManager::done1() {
  toolsToTray();
  putRollerAway();
  done->setActive(false);
  doneBtn2->setActive(false);
  FullScreenEffect->play();
  for (size_t k = 0; k < buttons.size(); ++k) stopPulse(k);
  carOut();
  carChanging_ = true;
  startSequence("CarWait", &WashingManager::CarWait);
}

Sequence WashingManager::CarWait() {
  Ref<GameObject> panel = buttons.at(0)->parent();
  panel->transform().setPosition(panel->transform().position() + kPanelAway);
  for (auto& b : buttons) b->setActive(false);
  co_await wait(1);
  if (isSecond) {
    for (size_t k : {1, 2, 3, 6}) buttons.at(k)->setActive(true);
    Third = true;
    pulseOn(6);
    spongeParent->setActive(true);
    DummyCollider->setActive(true);
    // The last towel left the foam and the drops drawn: the sponge and the water gun bring them.
    forEachChild(*spongeParent, setSprite, false);
    forEachChild(*WaterParent, setSprite, false);
    // No later stage brushes the wheels: a second cycle ended before its tyre brush leaves none.
    TyreDustParent->setActive(false);
  } else {
    for (size_t k : {0, 3, 4, 5}) buttons.at(k)->setActive(true);
    isSecond = true;
    pulseOn(0);
    shampoDropParent->setActive(true);
  }
  resetShampooDrops();
  hideBar();
  Tween::moveTo(panel, RightPos->transform().localPosition()).time(3).ease(Ease::Linear).local();
  co_await wait(2);
  Ref<GameObject> carrier = CurrentCar->parent();
  carrier->transform().setPosition({-kCarOffX, 0, 0});
  Tween::moveTo(carrier, {0, 0, 0}).time(3).ease(Ease::Linear).local();
  resetShampooDrops();
  toolsToTray();
  // A tool chosen while the vehicle drove in has just gone back to the tray, and the drops it
  // touched on the way were reset: its stage, unfinished while its button pulses, starts again.
  // So does the next one, when the first was finished meanwhile and the next tool chosen.
  size_t first = Third ? 6 : 0;
  if (pulsing(first)) {
    counter = 0;
    hideBar();
  }
  for (size_t k = 0; k < buttons.size(); ++k)
    if (pulsing(k)) setPressable(k, true);
  carChanging_ = false;
}

void WashingManager::LevelUPfunc() {
  toolsToTray();
  done3->setActive(false);
  LevelupPop->setActive(true);
  FullScreenEffect->play();
  carOut();
  for (auto& b : buttons) b->setActive(false);
  for (auto& t : Tools) t->setActive(false);
}

void WashingManager::carOut() {
  Tween::moveTo(CurrentCar->parent(), {kCarOffX, 0, 0}).time(3).ease(Ease::Linear).local();
}

// A fresh drop is invisible but has its collider on; WashToolContact ignores a mark whose collider
// is off.
void WashingManager::resetShampooDrops() {
  forEachChild(*shampoDropParent, setSprite, false);
  forEachChild(*shampoDropParent, setBox, true);
}

void WashingManager::Home() { SceneManager::loadScene("selection"); }
void WashingManager::Replay() { SceneManager::loadScene(SceneManager::activeSceneName()); }
void WashingManager::NextLevel() { SceneManager::loadScene("RepairingLevel"); }

// ---------------------------------------------------------------- small pieces

// A tool on its way to the tray leaves the finger that holds it and stays there.
void WashingManager::toolsToTray() {
  // A landing still waiting would otherwise unlock the drag of a tool that is already going down.
  stopSequence("toolLands");
  for (auto& tool : Tools) {
    if (Ref<Drag> drag = tool->getComponent<Drag>()) {
      drag->isStop = true;
      drag->isDone = false;
    }
    Tween::moveTo(tool, kTray).time(0.5f).ease(Ease::Linear).local();
  }
}

void WashingManager::bounceAway(Ref<GameObject> tool) {
  Tween::moveTo(tool, kTray).time(0.5f).ease(Ease::OutBounce).local();
}

// Pulsing and answering go together here, but stopPulse ends only the animation; whether the
// button can be pressed is set separately.
void WashingManager::pulseOn(size_t k) {
  buttons.at(k)->getComponent<HeartBeatAnimationEffect>()->setEnabled(true);
  setPressable(k, true);
}

bool WashingManager::pulsing(size_t k) const {
  return buttons.at(k)->getComponent<HeartBeatAnimationEffect>()->enabled();
}

void WashingManager::stopPulse(size_t k) { buttons.at(k)->getComponent<HeartBeatAnimationEffect>()->setEnabled(false); }

void WashingManager::setPressable(size_t k, bool on) { buttons.at(k)->getComponent<Image>()->raycastTarget = on; }

void WashingManager::showBar(float add) {
  StatusSlider->gameObject().setActive(true);
  StatusSlider->setValue(StatusSlider->value() + add);
}

// Clears the progress as well, so this is for the end or start of a stage, not for a pause in it.
void WashingManager::hideBar() {
  StatusSlider->gameObject().setActive(false);
  StatusSlider->setValue(0);
}

void WashingManager::playToolParticles(GameObject& obj) {
  // The tool's child 0 must carry the particle system. A running effect is left alone, so quick
  // touches do not restart it.
  Ref<ParticleSystem> effect = obj.child(0)->getComponent<ParticleSystem>();
  if (!effect->isPlaying()) effect->play();
}
