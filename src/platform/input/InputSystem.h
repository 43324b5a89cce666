#pragma once
// Input for the frame: raw pointer and key events fed by the window or the automation runner are
// applied at the frame's input step; at the pointer step a press goes first to the UI's interceptor
// and otherwise to the top-most collider under the pointer, whose enabled scripts then get
// pointerDown, pointerDrag on every later frame while held (wherever the pointer is) and pointerUp.
// Pointer 0 is the primary one (the mouse, the first finger); the other fingers are pointers of
// their own that the UI follows (touches()), and they never press colliders.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace pf {

class InputSystem : public System {
 public:
  // Returns true when the UI takes the press at this screen point; colliders then get nothing.
  using PressInterceptor = std::function<bool(Vec2 screen)>;
  using PointMapping = std::function<Vec2(Vec2)>;

  struct Touch {
    int id = 0;
    Vec2 screen{};
    bool held = false, pressed = false, released = false;  // pressed and released: this frame
  };

  // Events seen before this system's input step take effect in that frame, later ones in the next.
  void feedPointer(float screenX, float screenY, bool pressed, int pointer = 0);
  void feedKey(std::string_view name, bool pressed);

  void setPressInterceptor(PressInterceptor fn) { interceptor_ = std::move(fn); }
  // Set by the camera; both default to the identity (screen units are world units).
  void setCoordinateMapping(PointMapping screenToWorld, PointMapping worldToScreen);
  Vec2 screenToWorld(Vec2 screen) const { return screenToWorld_ ? screenToWorld_(screen) : screen; }
  Vec2 worldToScreen(Vec2 world) const { return worldToScreen_ ? worldToScreen_(world) : world; }

  Vec2 pointerScreen() const { return pointer_; }
  bool pointerPressed() const { return pressedThisFrame_; }
  bool pointerHeld() const { return held_; }
  bool pointerReleased() const { return releasedThisFrame_; }
  bool keyPressed(std::string_view name) const { return keyState(name).pressed; }
  bool keyHeld(std::string_view name) const { return keyState(name).held; }
  bool keyReleased(std::string_view name) const { return keyState(name).released; }
  float horizontalAxis() const { return horizontal_; }
  // The pointers other than the primary one that are down or went up this frame.
  const std::vector<Touch>& touches() const { return touches_; }
  // Pointer `id`'s state; idle when it is not down.
  const Touch& touch(int id) const;
  // The object that took the current press (empty when none or when the UI took it).
  Ref<GameObject> pressedObject() const { return pressTarget_; }

  void beginFrame() override;
  void pointerEvents() override;

  // Units per second the axis moves toward its target, and back to rest.
  static constexpr float kAxisSpeed = 3.0f;

 private:
  struct PointerEvent {
    Vec2 screen;
    bool pressed;
    int pointer;
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  const KeyState& keyState(std::string_view name) const;
  void applyPointerEvents();
  void applyTouch(const PointerEvent& ev);
  void applyKeyEvents();
  void updateAxis(float dt);
  Ref<GameObject> pick(Vec2 world) const;

  std::vector<PointerEvent> pendingPointer_;
  std::vector<Touch> touches_;
  std::vector<std::pair<std::string, bool>> pendingKeys_;
  std::unordered_map<std::string, KeyState> keys_;
  Vec2 pointer_{}, pressScreen_{};
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  float horizontal_ = 0;
  Ref<GameObject> pressTarget_;
  PressInterceptor interceptor_;
  PointMapping screenToWorld_, worldToScreen_;
};

}  // namespace pf
