#include "animation/HeartBeatAnimationEffect.h"

#include "platform/core/Time.h"

using namespace pf;

namespace {
// The standard smoothstep (cubic Hermite) between a and b, t clamped to [0, 1]. Written so that it
// lands exactly on a and b: a beat goes on only when the scale reaches its ends.
float smoothStep(float a, float b, float t) {
  t = clamp01(t);
  t = t * t * (3 - 2 * t);
  return a * (1 - t) + b * t;
}
}  // namespace

void HeartBeatAnimationEffect::onEnable() { takeStartScale(); }

void HeartBeatAnimationEffect::onDisable() {
  stopSequence("Beat");
  if (beating_) setScaleXY(startX_, startY_);
  beating_ = false;
}
void HeartBeatAnimationEffect::start() { takeStartScale(); }

void HeartBeatAnimationEffect::takeStartScale() {
  Vec3 s = transform().localScale();
  startX_ = s.x;
  startY_ = s.y;
  endX_ = s.x * intensity;
  endY_ = s.y * intensity;
  restart_ = true;
}

void HeartBeatAnimationEffect::update() {
  if (!restart_) return;
  restart_ = false;
  startSequence("Beat", &HeartBeatAnimationEffect::Beat);
}

void HeartBeatAnimationEffect::setScaleXY(float x, float y) {
  transform().setLocalScale({x, y, transform().localScale().z});
}

Sequence HeartBeatAnimationEffect::Beat() {
  co_await wait(delay);
  beating_ = true;
  for (float t = 0; t <= 1;) {
    t += Time::deltaTime() * 5.5f * animSpeed;
    setScaleXY(smoothStep(startX_, endX_, t), smoothStep(startY_, endY_, t));
    co_await nextFrame();
  }
  if (transform().localScale().x >= endX_) {
    for (float r = 0; r <= 1;) {
      r += Time::deltaTime() * 2 * animSpeed;
      setScaleXY(smoothStep(endX_, startX_, r), smoothStep(endY_, startY_, r));
      co_await nextFrame();
    }
  }
  if (transform().localScale().x <= startX_) {
    beating_ = false;
    co_await wait(0.1);
    restart_ = true;
  }
}
