#pragma once
// An orthographic 2D camera looking along +z. It draws into the largest rectangle of its aspect
// that fits the output, so other window shapes get bars (letterboxing).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pf {

// A rectangle in output pixels, origin at the top left.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of `aspect` centred in an output of `outputW` x `outputH` pixels.
PixelRect letterbox(int outputW, int outputH, float aspect);

class Camera : public Behaviour {
 public:
  // What a scene without a camera shows too.
  static constexpr float kDefaultSize = 5;
  static constexpr float kDefaultAspect = 16.0f / 9.0f;

  float orthographicSize = kDefaultSize;  // half the view height in world units
  float aspect = kDefaultAspect;
  Color backgroundColor = Color::hex(0x8fd3f4);

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera.
  static Ref<Camera> main();

  float viewHeight() const { return 2 * orthographicSize; }
  float viewWidth() const { return viewHeight() * aspect; }

  // Where this camera draws in the current output (the render system's output size).
  PixelRect pixelRect() const;
  PixelRect pixelRect(int outputW, int outputH) const { return letterbox(outputW, outputH, aspect); }
  float pixelsPerUnit() const { return pixelRect().h / viewHeight(); }

  // Output pixels to the world plane z = 0, and back. Points in the bars map outside the view.
  Vec3 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
  // The same against an explicit viewport.
  Vec3 screenToWorld(Vec2 screen, const PixelRect& viewport) const;
  Vec2 worldToScreen(Vec3 world, const PixelRect& viewport) const;
};

}  // namespace pf
