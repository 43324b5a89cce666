/*
 * Draws a picture or a plain rectangle by first working out which part of the element shows, then
 * placing that part in the world. `fillPart` cuts the local rectangle and the source texels by the
 * same fraction, so a filled picture is cropped, not squeezed. Anything that comes to no pixels is
 * skipped.
 */
#include "platform/ui/Image.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/RectTransform.h"

namespace pf {
namespace {

// The part of the rectangle a filled image shows, in local units, and the matching texel part.
struct FillPart {
  Vec2 min, max;
  SDL_Rect source;
};

FillPart fillPart(const RectTransform& box, FillMethod method, float amount, int texW, int texH) {
  FillPart p{box.min(), box.max(), {0, 0, texW, texH}};
  float t = clamp01(amount);
  if (method == FillMethod::Horizontal) {
    p.max.x = p.min.x + t * box.size.x;
    p.source.w = int(std::lround(t * texW));
  } else if (method == FillMethod::Vertical) {
    p.max.y = p.min.y + t * box.size.y;
    p.source.h = int(std::lround(t * texH));
    // Texel rows count downwards from the top while local y goes up, so the bottom part starts
    // lower in the picture: with `texH` 200 and a fill of 0.25, `h` is 50 and `y` is 150.
    p.source.y = texH - p.source.h;
  }
  return p;
}

}  // namespace

void Image::draw(const DrawContext& context) {
  Ref<RectTransform> box = rect();
  if (!box) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec2 worldSize{box->size.x * scale.x, box->size.y * scale.y};
  int pw = pixelSpan(worldSize.x, context.pixelsPerUnit()), ph = pixelSpan(worldSize.y, context.pixelsPerUnit());
  if (pw <= 0 || ph <= 0) return;

  const SpriteCache::Entry* picture = sprite.empty() ? nullptr : &context.sprite(sprite, pw, ph);
  if (picture && !picture->surface) return;
  FillPart part = fillPart(*box, fillMethod, fillAmount, picture ? picture->surface->w : pw,
                           picture ? picture->surface->h : ph);
  if (part.source.w <= 0 || part.source.h <= 0) return;
  // The centre of the shown part, not of the element: 100 wide, centred pivot, filled to 0.25 runs
  // from -50 to -25, so its centre is at -37.5.
  Vec3 centre = t.transformPoint((part.min + part.max) * 0.5f);
  Vec2 size{(part.max.x - part.min.x) * scale.x, (part.max.y - part.min.y) * scale.y};
  if (!picture) {
    context.fillRect(centre, size, drawColor());
    return;
  }
  DrawOptions options;
  options.degrees = t.eulerAngles().z;
  options.tint = drawColor();
  options.source = fillMethod == FillMethod::None ? nullptr : &part.source;
  context.drawPicture(picture->surface, picture->texture, centre, size, options);
}

}  // namespace pf
