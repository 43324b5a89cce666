#pragma once
// The rectangle of a UI element, in canvas units of its own local space, around its pivot.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pf {

class RectTransform : public Component {
 public:
  RectTransform() = default;
  explicit RectTransform(Vec2 rectSize, Vec2 rectPivot = {0.5f, 0.5f}) : size(rectSize), pivot(rectPivot) {}

  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};  // (0, 0) bottom left, (1, 1) top right
  // Children are drawn and take presses only inside this rectangle (scroll view ports).
  bool clipsChildren = false;

  Vec2 min() const { return {-size.x * pivot.x, -size.y * pivot.y}; }
  Vec2 max() const { return {size.x * (1 - pivot.x), size.y * (1 - pivot.y)}; }
  Vec2 center() const { return (min() + max()) * 0.5f; }
  bool containsLocal(Vec2 p) const;
  bool containsWorld(Vec3 world) const;
  // `world` in this rectangle's local units.
  Vec2 toLocal(Vec3 world) const;
};

// A UI object: `size` canvas units, at local `position` under `parent`.
Ref<GameObject> createUIObject(std::string name, Ref<GameObject> parent, Vec2 size, Vec2 position = {});

}  // namespace pf
