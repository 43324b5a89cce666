#pragma once
// Draws the frame: the main camera's background, the world's sprites and particles in draw order
// (sorting order, then farther from the camera first, then hierarchy order), then the overlays
// (the UI canvases) in their order. Also advances clip animations and particles, and writes PNG
// screenshots. Without a window, or when the window draws in software, frames are drawn into an
// offscreen surface by the software blitter.
#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pf {

class Animation;
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class SpriteMask;

class RenderSystem : public System {
 public:
  using Overlay = std::function<void(DrawContext&)>;
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  RenderSystem();
  ~RenderSystem() override;

  // The current engine's render system, or null.
  static RenderSystem* current();
  // True for a renderer that draws on the processor: SDL's own, or OpenGL through a software
  // rasteriser (Mesa's llvmpipe, softpipe or swrast). There frames drawn by the software blitter and
  // shown as one picture cost a fraction of one textured quad per sprite.
  static bool drawsInSoftware(SDL_Renderer* renderer);

  struct WorldItem;

  // Draw through a window's renderer at a logical output size; null goes back offscreen. With
  // `showOffscreen`, frames are drawn offscreen and shown through the renderer as one picture.
  void useRenderer(SDL_Renderer* renderer, int outputW, int outputH, bool showOffscreen = false);
  // The output size: the window's logical size, or the offscreen surface's.
  void setOutputSize(int w, int h);
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  // The renderer frames are drawn with (the offscreen one is made on first use).
  SDL_Renderer* renderer();

  // Called after the world, lowest `order` first (equal orders in the order added).
  int addOverlay(Overlay fn, int order = 0);
  void removeOverlay(int id);

  // Draws the current state of the scene (without presenting it).
  void drawFrame();
  // Draws the current frame and writes it as a PNG of the output size; false (logged) on failure.
  bool screenshot(const std::string& path);
  // Draws the current frame into a new ARGB8888 surface of the output size (caller frees it).
  SDL_Surface* capture();

  // Components join and leave as they become live.
  void add(Animation& a);
  void add(Animator& a);
  void add(ParticleSystem& p);
  void remove(const Object& o);

  void advance(float dt, float unscaledDt) override;
  void render() override;
  void sceneUnloaded() override;

  // The sprite pictures the frames are drawn from.
  SpriteCache& sprites() { return sprites_; }

 private:
  struct OverlayEntry {
    int id;
    int order;
    Overlay fn;
  };
  struct Composite;
  // A sprite's size in the world and in output pixels (0 when too small or too large to draw).
  struct SpriteDraw {
    Vec2 size;
    int pixelW, pixelH;
    DrawOptions options;
  };
  static SpriteDraw spriteDrawOf(const DrawContext& ctx, const SpriteRenderer& sr);
  // The topmost world item that is an opaque picture over the whole view, or 0.
  size_t firstShown(const DrawContext& ctx, const std::vector<WorldItem>& items);
  SDL_Surface* captureAs(uint32_t format);
  bool screenshotInPlace(const std::string& path);
  void ensureOffscreen();
  void releaseOffscreen();
  void drawWorld(DrawContext& ctx);
  void drawSprite(const DrawContext& ctx, const SpriteRenderer& sr, const std::vector<const SpriteMask*>& masks);
  void drawParticles(const DrawContext& ctx, const ParticleSystem& ps);
  // Through the renderer, or straight into the offscreen surface (much faster than SDL's software
  // copies); `surface` and `texture` are the same picture.
  void drawQuad(const DrawContext& ctx, SDL_Surface* surface, SDL_Texture* texture, Vec3 center, Vec2 size,
                const DrawOptions& options);
  // Frames are drawn into the offscreen surface: without a window, or when the window's renderer
  // draws in software (then the surface is shown as one picture).
  bool drawsOffscreen() const { return !windowRenderer_ || presentFromOffscreen_; }
  bool direct() const { return drawsOffscreen() && offscreen_; }
  void showOffscreen();
  void drawOverlays(DrawContext& ctx);
  const Composite* composite(const SpriteRenderer& sr, const std::vector<const SpriteMask*>& masks, int pixelW,
                             int pixelH);
  SDL_Surface* composeFromCache(const SpriteRenderer& sr, const std::vector<const SpriteMask*>& masks, int pixelW,
                                int pixelH);
  // Without a window: draws the world's sprites gathered so far, so that their pictures may go.
  bool drawPending();

  SDL_Renderer* windowRenderer_ = nullptr;
  bool presentFromOffscreen_ = false;
  SDL_Texture* frameTexture_ = nullptr;  // the offscreen frame, for the window
  SDL_Renderer* offscreenRenderer_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  int outputW_ = kDefaultWidth, outputH_ = kDefaultHeight;
  SDL_Rect clip_{};  // the camera's view in the frame being drawn
  std::vector<SpriteBlit> blits_;  // the world's sprites of this frame, when drawn offscreen
  bool compositing_ = false;
  SpriteCache sprites_;
  std::vector<OverlayEntry> overlays_;
  int nextOverlayId_ = 1;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> particles_;
  std::unordered_map<uint64_t, std::unique_ptr<Composite>> composites_;  // by renderer handle
};

}  // namespace pf
