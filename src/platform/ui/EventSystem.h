#pragma once
// Presses on the UI. A press goes to the top-most raycast target under the pointer (overlay canvases
// above world-mode ones, higher canvas orders above lower, later elements in the hierarchy above
// earlier ones); from there each event goes to the first object up the parents that handles it.
// A click needs the release over the object that took the press's click.
//
// Every pointer (the mouse, each finger) presses on its own. The selection ("the pressed button")
// is the selectable object the latest press started on; a press on anything else clears it, the
// world included.
//
// A held press whose element is hidden ends without events; when that element is shown again under
// the still held pointer, it gets a fresh pointer down, so a finger kept on a button goes on
// pressing it.
#include <functional>
#include <map>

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

  // A press of `pointer` at `world`; true when the UI takes it.
  bool press(Vec3 world, int pointer = 0);
  // The held pointer is at `world`.
  void move(Vec3 world, int pointer = 0);
  void release(Vec3 world, int pointer = 0);
  bool pressing(int pointer = 0) const { return presses_.count(pointer) != 0; }
  // Every held pointer: its element hidden, or shown again under it (a fresh pointer down).
  void followHidden(const std::function<Vec3(int pointer)>& where);
  // A pointer held since it went down at `downAt` where no element took it, now at `world`: it
  // presses the element there if that is a hold button that takes held fingers and the pointer
  // still rests where it went down; one that has wandered off (dragging something) never will.
  enum class Offer { Waiting, Pressed, Wandered };
  Offer offerHoldButton(Vec3 world, Vec3 downAt, int pointer);
  // Ends every press with a release at `world`.
  void releaseAll(Vec3 world);

  Ref<GameObject> selection() const { return selected_; }
  void select(Ref<GameObject> obj) { selected_ = obj; }

 private:
  struct Press {
    bool dragging = false;
    bool hidden = false;  // its element went away while held
    Ref<GameObject> element, pressTarget, clickTarget, dragTarget;
    Vec3 pressPosition, lastPosition;
    float unitScale = 1;  // world units per canvas unit on the pressed canvas
    PointerEvent event(Vec3 world) const { return {world, pressPosition, world - lastPosition}; }
  };
  static void cancelPress(Press& p, const PointerEvent& e);

  Ref<GameObject> selected_;
  std::map<int, Press> presses_;
};

}  // namespace pf
