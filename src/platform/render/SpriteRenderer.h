#pragma once
// Draws one sprite (an SVG under assets/) centred on its object, `size` world units at scale 1.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Visual.h"

namespace pf {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Behaviour, public Visual {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName, Vec2 worldSize = {1, 1}, Color tint = Color::white(), int order = 0)
      : sprite(std::move(spriteName)), size(worldSize), color_(tint), sortingOrder_(order) {}

  std::string sprite;  // empty: draws nothing
  Vec2 size{1, 1};
  bool flipX = false;
  bool flipY = false;
  MaskInteraction maskInteraction = MaskInteraction::None;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

 private:
  Color color_ = Color::white();
  int sortingOrder_ = 0;
};

}  // namespace pf
