/*
 * Forwards script queries to the current physics system and hands colliders out as Refs. Without a
 * system the results are empty. The single-point query takes the first collider of the full list,
 * which is not sorted.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsSystem.h"

namespace pf {

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  PhysicsSystem* p = PhysicsSystem::find();
  return p ? p->raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Ref<Collider2D> Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = overlapPointAll(point, layerMask);
  return all.empty() ? Ref<Collider2D>() : all.front();
}

std::vector<Ref<Collider2D>> Physics2D::overlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Ref<Collider2D>> out;
  if (PhysicsSystem* p = PhysicsSystem::find())
    for (Collider2D* c : p->collidersAt(point, layerMask)) out.emplace_back(c);
  return out;
}

}  // namespace pf
