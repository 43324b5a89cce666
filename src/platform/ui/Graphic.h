#pragma once
// What a UI element draws (images and texts). `raycastTarget` decides whether it takes presses.
#include "platform/core/Component.h"
#include "platform/core/Visual.h"

namespace pf {

class Canvas;
class RectTransform;
class DrawContext;

class Graphic : public Behaviour, public Visual {
 public:
  Graphic() = default;
  explicit Graphic(Color c) : color_(c) {}

  bool raycastTarget = true;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  // Its canvas's order, so that pickers comparing visuals see UI order.
  int sortingOrder() const override;

  // The state tint of a button (pressed, disabled); multiplies the colour when drawn, so that
  // scripts and tweens setting the colour are not disturbed by it.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  Color drawColor() const;

  // The element's rectangle; empty when the object has none.
  Ref<RectTransform> rect() const;
  virtual void draw(const DrawContext& context) {}

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace pf
