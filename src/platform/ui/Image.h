#pragma once
// A UI picture: a sprite (an SVG under assets/) stretched over the element's rectangle, or a plain
// coloured rectangle when it has no sprite. A filled image shows only `fillAmount` of itself,
// from the left or from the bottom (progress bars).
#include <string>

#include "platform/ui/Graphic.h"

namespace pf {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spriteName, Color c = Color::white()) : Graphic(c), sprite(std::move(spriteName)) {}

  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0 to 1

  void draw(const DrawContext& context) override;
};

}  // namespace pf
