/*
 * Eases the owning object's x and y toward the target's position plus the offset, clamped to the
 * bounds; z is kept.
 */
#include "platform/kit/CameraFollow.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace pf {

void CameraFollow::start() { snap(); }

void CameraFollow::lateUpdate() {
  if (!findTarget()) return;
  Transform& t = transform();
  Vec3 p = t.position();
  Vec2 g = goal();
  // Capped at 1, so a long frame lands on the goal without overshooting: smoothing 5 covers 10% at
  // 0.02 s, everything from 0.2 s.
  float step = clamp01(smoothing * Time::deltaTime());
  t.setPosition({lerp(p.x, g.x, step), lerp(p.y, g.y, step), p.z});
}

void CameraFollow::snap() {
  if (!findTarget()) return;
  Vec2 g = goal();
  transform().setPosition({g.x, g.y, transform().position().z});
}

bool CameraFollow::findTarget() {
  if (!target && !targetTag.empty()) target = GameObject::findWithTag(targetTag);
  return bool(target);
}

Vec2 CameraFollow::goal() const {
  Vec3 p = target->transform().position();
  return {std::clamp(p.x + offset.x, boundsMin.x, boundsMax.x), std::clamp(p.y + offset.y, boundsMin.y, boundsMax.y)};
}

}  // namespace pf
