#pragma once
// The UI in the frame: presses reach it first through the input system's interceptor, held and
// released pointers (every finger) are followed at the pointer-events step, and the canvases are
// drawn through the renderer's overlay hook, above the world. A finger that went down where no
// element took it and rests there is pressed onto a hold button shown under it (a gas button back
// after a ride under a waiting finger); one that has wandered (dragging something) is left alone.
#include <map>

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/ui/EventSystem.h"

namespace pf {

class DrawContext;
class InputSystem;

class UISystem : public System {
 public:
  // The current engine's UI system, or null.
  static UISystem* current();

  EventSystem& events() { return events_; }

  void beginFrame() override;
  void pointerEvents() override;
  void sceneUnloaded() override;

  // Draws every live canvas, bottom to top.
  void draw(const DrawContext& context);

 private:
  void connect();
  void otherFingers(const InputSystem& input);
  void pressed(int pointer, Vec2 screen, bool tookIt);
  void followResting(const InputSystem& input);
  // Canvases onto the camera, scroll views onto their scroll bars.
  void settle();

  EventSystem events_;
  std::map<int, Vec2> resting_;  // fingers down where no element took them: where they went down
  bool connectedToInput_ = false;
  bool connectedToRender_ = false;
};

}  // namespace pf
