#pragma once
// Presses on the UI. A press goes to the top-most raycast target under the pointer (overlay canvases
// above world-mode ones, higher canvas orders above lower, later elements in the hierarchy above
// earlier ones); from there each event goes to the first object up the parents that handles it.
// A click needs the release over the object that took the press's click.
//
// The selection ("the pressed button") is the selectable object the current press started on; a
// press on anything else clears it, the world included.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace pf {

class Canvas;

struct UIHit {
  Ref<GameObject> object;  // the element whose graphic was hit; empty when none
  Ref<Canvas> canvas;
  explicit operator bool() const { return bool(object); }
};

// The top-most raycast target at world point `world`.
UIHit raycastUI(Vec3 world);

class EventSystem {
 public:
  // Canvas units the pointer may wander before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  // The current engine's selection; empty when there is no UI system.
  static Ref<GameObject> selected();
  static void setSelected(Ref<GameObject> obj);

  // A press at `world`; true when the UI takes it.
  bool press(Vec3 world);
  // The held pointer is at `world`.
  void move(Vec3 world);
  void release(Vec3 world);
  bool pressing() const { return pressing_; }

  Ref<GameObject> selection() const { return selected_; }
  void select(Ref<GameObject> obj) { selected_ = obj; }

 private:
  PointerEvent event(Vec3 world) const;
  void cancelPress(const PointerEvent& e);

  Ref<GameObject> selected_;
  bool pressing_ = false;
  bool dragging_ = false;
  Ref<GameObject> pressTarget_, clickTarget_, dragTarget_;
  Vec3 pressPosition_, lastPosition_;
  float unitScale_ = 1;  // world units per canvas unit on the pressed canvas
};

}  // namespace pf
