/*
 * Tests points against the rectangle in its own local space, so the element's rotation and scale
 * are undone before comparing, and builds UI objects that carry such a rectangle. Points on the
 * edges count as inside.
 */
#include "platform/ui/RectTransform.h"

namespace pf {

bool RectTransform::containsLocal(Vec2 p) const {
  Vec2 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool RectTransform::containsWorld(Vec3 world) const { return containsLocal(toLocal(world)); }

Vec2 RectTransform::toLocal(Vec3 world) const { return transform().inverseTransformPoint(world).xy(); }

Ref<GameObject> createUIObject(std::string name, Ref<GameObject> parent, Vec2 size, Vec2 position) {
  Ref<GameObject> obj = GameObject::create(std::move(name), parent);
  obj->transform().setLocalPosition(position);
  obj->addComponent<RectTransform>(size);
  return obj;
}

}  // namespace pf
