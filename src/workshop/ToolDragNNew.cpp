/*
 * Drags a tool with the pointer and glides it back after release, while sounds, child objects and
 * hint marks are switched by the tool's name. What pointerDown() turns on by name, pointerUp()
 * turns off, so a name added to one needs its line in the other. isDone passes control between the
 * pointer and update(): a press or a drag clears it, and a release sets it unless isStop holds the
 * tool. triggerEnter() reports contacts to AssemblyManagerNew and reads the state of the jaws from
 * the object's own tag.
 */
#include "workshop/ToolDragNNew.h"

#include <string>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/ScaleHelper2.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace {

constexpr float kReturnSpeed = 7;  // world units per second

SoundManager& sounds() { return *SoundManager::Instance; }
AssemblyManagerNew& workshop() { return *AssemblyManagerNew::Instance; }

template <class T>
void disable(GameObject& obj) {
  if (auto c = obj.getComponent<T>()) c->setEnabled(false);
}

}  // namespace

void ToolDragNNew::start() { startPos = transform().position(); }

void ToolDragNNew::update() {
  if (isDone && transform().stepTowards(startPos, kReturnSpeed * Time::deltaTime())) isDone = false;
}

// Tools without children are allowed and simply show nothing.
void ToolDragNNew::setFirstChildShown(bool on) {
  if (gameObject().childCount() > 0) gameObject().child(0)->setActive(on);
}

// The two marks on the vehicle that show where the second cloth should wipe.
void ToolDragNNew::setHintMarksShown(bool on) {
  // The marks are found by position in the hierarchy, so reordering the children of DentedCar
  // breaks this path.
  Ref<GameObject> marks = workshop().DentedCar->child(0)->child(8);
  marks->child(0)->child(0)->setActive(on);
  marks->child(1)->child(0)->setActive(on);
}

void ToolDragNNew::pointerDown() {
  const std::string& own = gameObject().name;
  isDone = false;
  // Taken afresh on each press, so a tool caught on its way home returns to the point where it was
  // caught.
  startPos = transform().position();
  setFirstChildShown(true);
  if (own == "sponge" || own == "WaterTool") sounds().spraySound->play();
  if (own == "soapTool") sounds().SoapSound->play();
  if (own == "shinerTool") gameObject().child(0)->setActive(true);
  disable<ScaleHelper2>(gameObject());
  if (own == "blorTool" || own == "cloth") sounds().AirSound->play();
  if (own == "cloth2") setHintMarksShown(true);
}

void ToolDragNNew::pointerDrag() {
  isDone = false;
  if (isStop) return;
  Vec2 pointer = Input::pointerWorldPosition();
  transform().setPosition({pointer.x, pointer.y, transform().position().z});
  // A clip, animator or scaling effect left running could go on changing the object during the
  // drag, so they are switched off here when present.
  if (auto clip = gameObject().getComponent<Animation>()) clip->stop();
  disable<Animator>(gameObject());
  disable<ScaleHelper2>(gameObject());
  disable<HeartBeatAnimationEffect>(gameObject());
}

void ToolDragNNew::pointerUp() {
  const std::string& own = gameObject().name;
  if (own == "cloth2") setHintMarksShown(false);
  if (own == "blorTool" || own == "cloth") sounds().AirSound->stop();
  // A tool locked while it is held stays where it is on release.
  if (!isStop) isDone = true;
  setFirstChildShown(false);
  if (own == "shinerTool") gameObject().child(0)->setActive(false);
  if (own == "sponge" || own == "WaterTool") sounds().spraySound->stop();
  if (own == "soapTool") sounds().SoapSound->stop();
  auto box = gameObject().getComponent<BoxCollider2D>();
  if (!box || !box->isActiveAndEnabled()) return;
  Ref<GameObject> self = gameObjectRef();
  if (own == "soapTool") {
    Tween::moveTo(self, {4.24f, 1.42f, 0}).time(0.5f).ease(Ease::Linear).local();
    gameObject().getComponent<ScaleHelper2>()->setEnabled(true);
  }
  if (own == "WaterTool") Tween::moveTo(self, {2.33f, -2.18f, 0}).time(0.5f).ease(Ease::Linear).local();
}

// The tag of a plucker tells whether its jaws are free: "plucker" can take a piece, "busy" can
// only empty into the Bin. This class only ever sets it back to "plucker", just before the
// controller is told of the Bin.
void ToolDragNNew::triggerEnter(Collider2D& collider) {
  const std::string& own = gameObject().name;
  Ref<GameObject> other = collider.gameObjectRef();
  // Switched off before the controller is called, so a piece already taken is not reported by a
  // second touch.
  auto offBox = [&] { other->getComponent<BoxCollider2D>()->setEnabled(false); };
  if (own == "XRay" && other->tag == "Detection") {
    offBox();
    workshop().DetectItem();
    other->child(0)->setActive(true);
  }
  if (own == "Plucker" && other->tag == "wood" && gameObject().tag == "plucker") {
    offBox();
    workshop().WoodTouch(other);
  }
  if (own == "steelPlucker" && other->tag == "steel" && gameObject().tag == "plucker") {
    offBox();
    workshop().WoodTouch2(other);
  }
  if (own == "Plucker" && other->name == "Bin" && gameObject().tag == "busy") {
    gameObject().tag = "plucker";
    workshop().BinTouch();
  }
  if (own == "steelPlucker" && other->name == "Bin" && gameObject().tag == "busy") {
    gameObject().tag = "plucker";
    workshop().BinTouch2();
  }
}
