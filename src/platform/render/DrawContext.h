#pragma once
// What a drawing hook gets: the renderer, the camera's viewport, and helpers that draw textures,
// sprites and rectangles in world units (through the camera) or in output pixels. Offscreen,
// pictures are written straight into the frame's surface (see SoftwareBlit), in the order drawn.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace pf {

// Whole output pixels that `worldUnits` cover; 0 for a size not finite or too large to draw.
int pixelSpan(float worldUnits, float pixelsPerUnit);

struct DrawOptions {
  float degrees = 0;  // counter-clockwise, as in the world
  Color tint = Color::white();
  bool flipX = false;
  bool flipY = false;
  const SDL_Rect* source = nullptr;  // part of the texture, in texels; null: all of it
};

class DrawContext {
 public:
  // `direct`: the offscreen surface `renderer` draws into, for pictures to be written straight in.
  DrawContext(SDL_Renderer* renderer, SpriteCache& sprites, const Camera* camera, PixelRect viewport,
              SDL_Surface* direct = nullptr);

  SDL_Renderer* renderer() const { return renderer_; }
  // The camera being drawn for; null when the scene has none (then the view is that of a default
  // camera at the origin).
  const Camera* camera() const { return camera_; }
  const PixelRect& viewport() const { return viewport_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 worldToPixel(Vec3 world) const;
  // The software blit of a picture drawn as drawTexture would draw it.
  BlitQuad quad(Vec3 center, Vec2 size, const DrawOptions& options) const;

  // World space: centred on `center`, `size` world units.
  void drawTexture(SDL_Texture* texture, Vec3 center, Vec2 size, const DrawOptions& options = {}) const;
  void drawSprite(const std::string& sprite, Vec3 center, Vec2 size, const DrawOptions& options = {}) const;
  // An ARGB8888 picture (`texture` is the same picture for the renderer, null when there is none).
  void drawPicture(const SDL_Surface* surface, SDL_Texture* texture, Vec3 center, Vec2 size,
                   const DrawOptions& options = {}) const;
  // A picture made while drawing (a rendered text); its texture is kept while the picture lives.
  void drawPicture(const std::shared_ptr<SDL_Surface>& surface, Vec3 center, Vec2 size,
                   const DrawOptions& options = {}) const;
  void fillRect(Vec3 center, Vec2 size, Color color) const;
  // Output pixels.
  void drawTexture(SDL_Texture* texture, const PixelRect& where, const DrawOptions& options = {}) const;
  void fillRect(const PixelRect& where, Color color) const;

  // The sprite rasterised for `pixelW` x `pixelH` (a placeholder when it cannot load).
  const SpriteCache::Entry& sprite(const std::string& sprite, int pixelW, int pixelH) const;

 private:
  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  SDL_Surface* direct_;
  const Camera* camera_;
  PixelRect viewport_;
  float pixelsPerUnit_;
  Vec2 centerPixel_;
  Vec3 cameraPosition_;
};

}  // namespace pf
