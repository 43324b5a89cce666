#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteCache.h"

namespace pf {
namespace {

Uint8 channel(float v) { return Uint8(std::lround(clamp01(v) * 255)); }

void applyTint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t, channel(c.a));
}

SDL_RendererFlip flipOf(const DrawOptions& o) {
  int f = SDL_FLIP_NONE;
  if (o.flipX) f |= SDL_FLIP_HORIZONTAL;
  if (o.flipY) f |= SDL_FLIP_VERTICAL;
  return SDL_RendererFlip(f);
}

// Unturned copies take the renderers' plain path, which is much faster in software.
void copy(SDL_Renderer* r, SDL_Texture* t, const DrawOptions& o, const SDL_FRect& dst) {
  SDL_RendererFlip flip = flipOf(o);
  if (o.degrees == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r, t, o.source, &dst);
  else
    SDL_RenderCopyExF(r, t, o.source, &dst, -o.degrees, nullptr, flip);
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, SpriteCache& sprites, const Camera* camera, PixelRect viewport)
    : renderer_(renderer), sprites_(sprites), camera_(camera), viewport_(viewport) {
  constexpr float kDefaultViewHeight = 10;
  float viewHeight = camera ? camera->viewHeight() : kDefaultViewHeight;
  pixelsPerUnit_ = viewport.h / viewHeight;
  centerPixel_ = {viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
  cameraPosition_ = camera ? camera->transform().position() : Vec3{};
}

Vec2 DrawContext::worldToPixel(Vec3 world) const {
  return {centerPixel_.x + (world.x - cameraPosition_.x) * pixelsPerUnit_,
          centerPixel_.y - (world.y - cameraPosition_.y) * pixelsPerUnit_};
}

void DrawContext::drawTexture(SDL_Texture* texture, Vec3 center, Vec2 size, const DrawOptions& options) const {
  if (!texture) return;
  Vec2 p = worldToPixel(center);
  float w = std::fabs(size.x) * pixelsPerUnit_, h = std::fabs(size.y) * pixelsPerUnit_;
  SDL_FRect dst{p.x - w / 2, p.y - h / 2, w, h};
  DrawOptions o = options;
  // A negative size mirrors, like a negative scale.
  if (size.x < 0) o.flipX = !o.flipX;
  if (size.y < 0) o.flipY = !o.flipY;
  applyTint(texture, o.tint);
  copy(renderer_, texture, o, dst);
}

void DrawContext::drawSprite(const std::string& sprite, Vec3 center, Vec2 size, const DrawOptions& options) const {
  int pw = int(std::ceil(std::fabs(size.x) * pixelsPerUnit_));
  int ph = int(std::ceil(std::fabs(size.y) * pixelsPerUnit_));
  if (pw <= 0 || ph <= 0) return;
  drawTexture(spriteTexture(sprite, pw, ph), center, size, options);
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
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
  SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* DrawContext::spriteTexture(const std::string& sprite, int pixelW, int pixelH) const {
  return sprites_.get(sprite, pixelW, pixelH).texture;
}

}  // namespace pf
