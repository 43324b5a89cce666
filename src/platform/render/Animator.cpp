/*
 * Runs a looping clip, registered with the RenderSystem while live; time_ is stored already
 * wrapped, and a negative speed plays backwards.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace pf {

void Animator::advance(float dt) {
  time_ += dt * speed;
  float len = clip.length();
  time_ = len > 0 ? std::fmod(time_, len) : 0;
  // fmod keeps the sign of time_: with length 2, -0.5 becomes 1.5.
  if (time_ < 0) time_ += len;
  clip.sample(gameObject(), time_);
}

void Animator::becameLive() {
  time_ = 0;
  clip.sample(gameObject(), 0);
  if (RenderSystem* rs = RenderSystem::current()) rs->add(*this);
}

void Animator::stoppedBeingLive() {
  if (RenderSystem* rs = RenderSystem::current()) rs->remove(*this);
}

}  // namespace pf
