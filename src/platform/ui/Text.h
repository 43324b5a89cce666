#pragma once
// A UI text, drawn with the UI font (see Fonts) inside the element's rectangle, wrapped to its
// width. The rendered picture is kept until the text, its alignment or its pixel size changes, and
// its texture as long as the picture.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

struct SDL_Surface;

namespace pf {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string content, float size = 40, Color c = Color::black())
      : Graphic(c), text(std::move(content)), fontSize(size) {}

  std::string text;
  float fontSize = 40;  // canvas units
  TextAlign alignment = TextAlign::Center;

  void draw(const DrawContext& context) override;

 private:
  struct Rendered {
    std::string text;
    int pixelSize = 0, wrapPixels = 0;
    TextAlign alignment = TextAlign::Center;
    std::shared_ptr<SDL_Surface> surface;  // white ARGB8888; tinted as it draws
  };
  void render(int pixelSize, int wrapPixels);

  Rendered rendered_;
};

}  // namespace pf
