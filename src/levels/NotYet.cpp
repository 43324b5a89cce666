#include "levels/NotYet.h"

#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {
constexpr Vec3 kShake{0, 0, 14};  // degrees
constexpr float kShakeTime = 0.4f;
}  // namespace

void NotYet::onEnable() { followButton(); }

// After the frame's scripts, so the next press meets the flag they left.
void NotYet::lateUpdate() { followButton(); }

void NotYet::followButton() {
  if (!button) return;
  if (Ref<Image> own = gameObject().getComponent<Image>()) own->raycastTarget = !button->raycastTarget;
}

void NotYet::pointerDown() { answer(); }

void NotYet::onPointerDown(const PointerEvent&) { answer(); }

void NotYet::answer() {
  SoundManager::Instance->TouchSound->play();
  if (shaken) Tween::shakeRotation(shaken, kShake).time(kShakeTime);
}
