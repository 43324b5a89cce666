#pragma once
// The UI in the frame: presses reach it first through the input system's interceptor, held and
// released pointers (every finger) are followed at the pointer-events step, and the canvases are
// drawn through the renderer's overlay hook, above the world.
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
  // Canvases onto the camera, scroll views onto their scroll bars.
  void settle();

  EventSystem events_;
  bool connectedToInput_ = false;
  bool connectedToRender_ = false;
};

}  // namespace pf
