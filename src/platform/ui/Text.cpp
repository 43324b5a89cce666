/*
 * Renders the text at its final pixel size and draws that picture back at the matching world size,
 * so the glyphs are not stretched. `draw` compares the kept picture's inputs with the current ones
 * and calls `render` only on a difference.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"

namespace pf {

void Text::render(int pixelSize, int wrapPixels) {
  // The inputs are recorded before anything can fail. A failed render then leaves a null surface
  // with matching inputs, and is not tried and logged again every frame.
  rendered_ = {text, pixelSize, wrapPixels, alignment, nullptr};
  TTF_Font* font = Fonts::get(pixelSize);
  if (!font) return;
  TTF_SetFontWrappedAlign(font, alignment == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  // Rendered in white so that the tint alone gives the colour, and a colour change needs no new
  // picture.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPixels));
  if (!surface) {
    Log::error("Text on \"" + name() + "\": cannot render: " + TTF_GetError());
    return;
  }
  rendered_.surface.reset(surface, SDL_FreeSurface);
}

void Text::draw(const DrawContext& context) {
  Ref<RectTransform> box = rect();
  if (!box || text.empty()) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float pixelsPerCanvasUnit = std::fabs(scale.y) * context.pixelsPerUnit();
  int pixelSize = int(std::lround(fontSize * pixelsPerCanvasUnit));
  // At least 1, because SDL_ttf takes a wrap width of 0 as wrapping at line breaks only.
  int wrapPixels = std::max(1, int(std::lround(box->size.x * std::fabs(scale.x) * context.pixelsPerUnit())));
  // This also stops a zero scale before the divisions by `pixelsPerCanvasUnit` below.
  if (pixelSize <= 0) return;
  if (rendered_.text != text || rendered_.pixelSize != pixelSize || rendered_.wrapPixels != wrapPixels ||
      rendered_.alignment != alignment)
    render(pixelSize, wrapPixels);
  SDL_Surface* surface = rendered_.surface.get();
  if (!surface) return;

  // At 1.5 pixels per canvas unit, a font size of 40 renders at 60 pixels, and a surface 90 pixels
  // wide takes up 60 units.
  Vec2 size{surface->w / pixelsPerCanvasUnit, surface->h / pixelsPerCanvasUnit};  // canvas units
  Vec2 centre = box->center();
  if (alignment == TextAlign::Left) centre.x = box->min().x + size.x / 2;
  if (alignment == TextAlign::Right) centre.x = box->max().x - size.x / 2;
  DrawOptions options;
  options.degrees = t.eulerAngles().z;
  options.tint = drawColor();
  context.drawPicture(rendered_.surface, t.transformPoint(centre),
                      {size.x * std::fabs(scale.y), size.y * std::fabs(scale.y)}, options);
}

}  // namespace pf
