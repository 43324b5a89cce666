#include "workshop/ItemsDrag.h"

#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManager.h"

using namespace pf;

namespace {
constexpr const char* kPartTag = "TruckPart";
constexpr float kFlyBackSpeed = 7;  // units per second
}  // namespace

void ItemsDrag::pointerDown() {
  isDone = false;
  startPos = transform().position();
  // Objects without the part tag can still be dragged and fly back, but they get no sound,
  // highlight or scaling, and isUp stays false for them.
  if (gameObject().tag != kPartTag) return;
  isUp = false;
  SoundManager::Instance->DropSound->play();
  // Grabbed again while it still grows or shrinks, the part keeps the size it rests at: taking the
  // size of that moment would leave it enlarged for good.
  if (Tween::state(gameObjectRef(), TweenKind::Scale) == TweenState::None) tempScale = transform().localScale();
  // The highlight is chosen by number, so the name of a part has to be one.
  AssemblyManager::Instance->HighLightPart(parseInt(gameObject().name));
  Tween::scaleTo(gameObjectRef(), tempScale + kPartEnlargement).ease(Ease::OutBounce).loop(LoopType::None).time(0.5f);
}

void ItemsDrag::pointerDrag() {
  isDone = false;
  if (isStop) return;
  Vec2 pointer = Input::pointerWorldPosition();
  transform().setPosition({pointer.x, pointer.y, transform().position().z});
  if (auto clip = gameObject().getComponent<Animation>()) clip->stop();
  // Back in its first pose: a part stopped mid-wiggle would stay askew and never sit on its outline.
  if (auto animator = gameObject().getComponent<Animator>(); animator && animator->enabled()) {
    animator->setEnabled(false);
    animator->clip.sample(gameObject(), 0);
  }
}

void ItemsDrag::pointerUp() {
  isDone = true;
  if (gameObject().tag == kPartTag) {
    isUp = true;
    Tween::scaleTo(gameObjectRef(), tempScale).ease(Ease::OutBounce).loop(LoopType::None).time(0.5f);
  }
  AssemblyManager::Instance->HidePart();
}

// stepTowards() returns true on arrival, which ends the flight; at 60 frames a second each step is
// about 0.12 units.
void ItemsDrag::update() {
  if (isDone && transform().stepTowards(startPos, kFlyBackSpeed * Time::deltaTime())) isDone = false;
}

void ItemsDrag::triggerEnter(Collider2D& other) { matchWith(other); }
void ItemsDrag::triggerStay(Collider2D& other) { matchWith(other); }

void ItemsDrag::matchWith(Collider2D& other) {
  GameObject& outline = other.gameObject();
  if (!isUp || outline.name != gameObject().name) return;
  // A part needs a BoxCollider2D and its outline a PolygonCollider2D; both go off before the
  // controller hears of the match.
  gameObject().getComponent<BoxCollider2D>()->setEnabled(false);
  outline.getComponent<PolygonCollider2D>()->setEnabled(false);
  AssemblyManager::Instance->PartMatch(gameObjectRef(), other.gameObjectRef());
}
