#pragma once
// What a drawing hook gets: the renderer, the camera's viewport, and helpers that draw textures,
// sprites and rectangles in world units (through the camera) or in output pixels.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace pf {

class SpriteCache;

struct DrawOptions {
  float degrees = 0;  // counter-clockwise, as in the world
  Color tint = Color::white();
  bool flipX = false;
  bool flipY = false;
  const SDL_Rect* source = nullptr;  // part of the texture, in texels; null: all of it
};

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, SpriteCache& sprites, const Camera* camera, PixelRect viewport);

  SDL_Renderer* renderer() const { return renderer_; }
  // The camera being drawn for; null when the scene has none (then the view is that of a default
  // camera at the origin).
  const Camera* camera() const { return camera_; }
  const PixelRect& viewport() const { return viewport_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 worldToPixel(Vec3 world) const;

  // World space: centred on `center`, `size` world units.
  void drawTexture(SDL_Texture* texture, Vec3 center, Vec2 size, const DrawOptions& options = {}) const;
  void drawSprite(const std::string& sprite, Vec3 center, Vec2 size, const DrawOptions& options = {}) const;
  void fillRect(Vec3 center, Vec2 size, Color color) const;
  // Output pixels.
  void drawTexture(SDL_Texture* texture, const PixelRect& where, const DrawOptions& options = {}) const;
  void fillRect(const PixelRect& where, Color color) const;

  // The sprite's texture rasterised for `pixelW` x `pixelH` (a placeholder when it cannot load).
  SDL_Texture* spriteTexture(const std::string& sprite, int pixelW, int pixelH) const;

 private:
  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  const Camera* camera_;
  PixelRect viewport_;
  float pixelsPerUnit_;
  Vec2 centerPixel_;
  Vec3 cameraPosition_;
};

}  // namespace pf
