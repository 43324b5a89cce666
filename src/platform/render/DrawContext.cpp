/*
 * Turns drawing requests in world units into output pixels and carries them out in one of two
 * ways. Without a direct surface, pictures go to the SDL renderer as textures; with one, they are
 * blitted into that surface as pixels, after the renderer's queue has been flushed so that the
 * drawing order holds. Plain textures and filled rectangles go through the renderer either way.
 * The scale, centre and camera position are fixed in the constructor, so a context describes one
 * view and does not follow a camera that moves later.
 */
#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteCache.h"

namespace pf {
namespace {

// Colour and alpha modulation stay set on the texture, which several draws may share, so they must
// be set again before each copy.
void applyTint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, toByte(c.r), toByte(c.g), toByte(c.b));
  SDL_SetTextureAlphaMod(t, toByte(c.a));
}

SDL_RendererFlip flipOf(const DrawOptions& o) {
  int f = SDL_FLIP_NONE;
  if (o.flipX) f |= SDL_FLIP_HORIZONTAL;
  if (o.flipY) f |= SDL_FLIP_VERTICAL;
  return SDL_RendererFlip(f);
}

// Unturned copies take the renderers' plain path, which is much faster in software.
void copy(SDL_Renderer* r, SDL_Texture* t, const DrawOptions& o, const SDL_FRect& dst) {
  // SDL turns clockwise for positive angles and DrawOptions counter-clockwise, hence the negated
  // angle below. The null pivot means the centre of dst.
  SDL_RendererFlip flip = flipOf(o);
  if (o.degrees == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r, t, o.source, &dst);
  else
    SDL_RenderCopyExF(r, t, o.source, &dst, -o.degrees, nullptr, flip);
}

}  // namespace

// Rounds up, so that a sliver still gets a pixel: 1.5 units at 67.5 pixels per unit are 101.25,
// giving 102. The sign of the size is dropped.
int pixelSpan(float worldUnits, float pixelsPerUnit) {
  constexpr float kLargest = 1 << 24;
  float span = std::ceil(std::fabs(worldUnits * pixelsPerUnit));
  return span < kLargest ? int(span) : 0;  // false for NaN too
}

DrawContext::DrawContext(SDL_Renderer* renderer, SpriteCache& sprites, const Camera* camera, PixelRect viewport,
                         SDL_Surface* direct)
    : renderer_(renderer), sprites_(sprites), direct_(direct), camera_(camera), viewport_(viewport) {
  // A viewport 1080 pixels high with an orthographic size of 5 shows 10 units, so one unit is 108
  // pixels.
  float viewHeight = camera ? camera->viewHeight() : 2 * Camera::kDefaultSize;
  pixelsPerUnit_ = viewport.h / viewHeight;
  centerPixel_ = {viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
  cameraPosition_ = camera ? camera->transform().position() : Vec3{};
}

Vec2 DrawContext::worldToPixel(Vec3 world) const {
  return {centerPixel_.x + (world.x - cameraPosition_.x) * pixelsPerUnit_,
          centerPixel_.y - (world.y - cameraPosition_.y) * pixelsPerUnit_};
}

// The quad's size is never negative; the sign moves into the flips. A flip option together with a
// negative size cancels out, which is what the != does.
BlitQuad DrawContext::quad(Vec3 center, Vec2 size, const DrawOptions& o) const {
  // A negative size mirrors, like a negative scale.
  BlitQuad q{worldToPixel(center), {std::fabs(size.x) * pixelsPerUnit_, std::fabs(size.y) * pixelsPerUnit_},
             o.degrees, o.flipX != (size.x < 0), o.flipY != (size.y < 0), o.tint, {}};
  if (o.source) q.source = {o.source->x, o.source->y, o.source->w, o.source->h};
  return q;
}

void DrawContext::drawTexture(SDL_Texture* texture, Vec3 center, Vec2 size, const DrawOptions& options) const {
  BlitQuad q = quad(center, size, options);
  if (!texture || !drawable(q)) return;
  SDL_FRect dst{q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y};
  // The quad's flips already include the sign of the size, so they replace the caller's before the
  // copy.
  DrawOptions o = options;
  o.flipX = q.flipX;
  o.flipY = q.flipY;
  applyTint(texture, o.tint);
  copy(renderer_, texture, o, dst);
}

void DrawContext::drawSprite(const std::string& name, Vec3 center, Vec2 size, const DrawOptions& options) const {
  int pw = pixelSpan(size.x, pixelsPerUnit_), ph = pixelSpan(size.y, pixelsPerUnit_);
  if (pw <= 0 || ph <= 0) return;
  const SpriteCache::Entry& e = sprite(name, pw, ph);
  drawPicture(e.surface, e.texture, center, size, options);
}

void DrawContext::drawPicture(const SDL_Surface* surface, SDL_Texture* texture, Vec3 center, Vec2 size,
                              const DrawOptions& options) const {
  if (!direct_) {
    drawTexture(texture, center, size, options);
    return;
  }
  // What the renderer has queued lies below this picture; its clip rectangle holds for it too.
  SDL_RenderFlush(renderer_);
  // Starts as the whole surface, so that the blit stays inside it even when the renderer has no
  // clip rectangle. An empty intersection means nothing can show.
  SDL_Rect clip{0, 0, direct_->w, direct_->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer_, &set);
    if (!SDL_IntersectRect(&set, &clip, &clip)) return;
  }
  blitSprite(direct_, clip, surface, quad(center, size, options));
}

void DrawContext::drawPicture(const std::shared_ptr<SDL_Surface>& surface, Vec3 center, Vec2 size,
                              const DrawOptions& options) const {
  if (!surface) return;
  // The direct path reads the pixels themselves, so a texture is asked for only when the renderer
  // will draw it.
  drawPicture(surface.get(), direct_ ? nullptr : sprites_.textureOf(surface), center, size, options);
}

void DrawContext::fillRect(Vec3 center, Vec2 size, Color color) const {
  Vec2 p = worldToPixel(center);
  float w = std::fabs(size.x) * pixelsPerUnit_, h = std::fabs(size.y) * pixelsPerUnit_;
  fillRect(PixelRect{p.x - w / 2, p.y - h / 2, w, h}, color);
}

void DrawContext::drawTexture(SDL_Texture* texture, const PixelRect& where, const DrawOptions& options) const {
  if (!texture) return;
  SDL_FRect dst{where.x, where.y, where.w, where.h};
  applyTint(texture, options.tint);
  copy(renderer_, texture, options, dst);
}

void DrawContext::fillRect(const PixelRect& where, Color color) const {
  SDL_FRect r{where.x, where.y, where.w, where.h};
  // The blend mode belongs to the renderer and is set on each fill, so that a colour with alpha
  // below 1 mixes with what lies under it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
  SDL_RenderFillRectF(renderer_, &r);
}

const SpriteCache::Entry& DrawContext::sprite(const std::string& name, int pixelW, int pixelH) const {
  return sprites_.get(name, pixelW, pixelH);
}

}  // namespace pf
