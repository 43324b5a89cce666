/*
 * Each frame moves the eye toward the held pointer in world space, or asks for a half-second tween
 * home, and then limits the result in local space around the position taken in awake.
 */
#include "animation/EyeMovement.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"

using namespace pf;

namespace {
constexpr float kReach = 0.2f;  // how far the eye may leave its rest position, each way
}

void EyeMovement::awake() { startPosition_ = transform().localPosition(); }

void EyeMovement::update() {
  if (Input::pointerHeld()) {
    Vec2 p = Input::pointerWorldPosition();
    lastPointer_ = {p.x, p.y, 0};
    transform().setPosition(moveTowards(transform().position(), lastPointer_, Time::deltaTime()));
  } else {
    Tween::moveTo(gameObjectRef(), startPosition_).local().ease(Ease::Linear).time(0.5f);
  }
  Vec3 local = transform().localPosition();
  // With a rest x of 1 the eye stays between 0.8 and 1.2.
  x_ = std::clamp(local.x, startPosition_.x - kReach, startPosition_.x + kReach);
  y_ = std::clamp(local.y, startPosition_.y - kReach, startPosition_.y + kReach);
  transform().setLocalPosition({x_, y_, 0});
}
