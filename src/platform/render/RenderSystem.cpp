/*
 * Draws the scene's sprites and particles, then the overlays, once a frame, and advances the
 * registered clips and particle effects. A frame goes either through an SDL renderer or, when
 * direct() holds, straight into an offscreen surface. In that case pictures queue in blits_ as raw
 * surface pointers and are written together by blitSprites, so a queued surface must outlive that
 * call. drawFrame sets up the view and clip_, which the culling and blitting steps then read.
 * Masked sprites are composed once and kept in composites_ until their key changes or a frame
 * passes without them. The screenshot calls draw a fresh frame of their own before reading pixels.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/MaskComposite.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace pf {

// A masked sprite's texture and what it was made from.
struct RenderSystem::Composite {
  // The state of one mask that shapes the result. Its pose is the transform's version number, so a
  // moved mask is noticed without comparing matrices.
  struct MaskState {
    uint64_t id;
    uint64_t pose;
    std::string sprite;
    Vec2 size;
    float cutoff;
    bool operator==(const MaskState&) const = default;
  };
  // Everything the composed pixels depend on; an equal key means the old result can be drawn
  // again. A new setting that changes the pixels must be added here, or stale pictures would stay
  // on screen.
  struct Key {
    std::string sprite;
    int w = 0, h = 0;
    Vec2 size;
    bool flipX = false, flipY = false;
    MaskInteraction interaction = MaskInteraction::None;
    uint64_t pose = 0;
    std::vector<MaskState> masks;
    bool operator==(const Key&) const = default;
  };
  Key key;
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  // Cleared for all entries before the world is drawn and set when a sprite asks for its
  // composite; entries still unset afterwards are erased.
  bool used = false;
  ~Composite() {
    if (texture) SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
  }
};

// One thing to draw in the world, with what orders it.
struct RenderSystem::WorldItem {
  // Compared first: a lower order is drawn earlier and so lies underneath. Distance decides only
  // between equal orders.
  int order;
  float distance;
  size_t sequence;  // hierarchy order
  const SpriteRenderer* sprite = nullptr;
  const ParticleSystem* particles = nullptr;
};

namespace {

using WorldItem = RenderSystem::WorldItem;

// Packs the generation above the index, so a reused index gives a different value: generation 2,
// index 5 becomes 0x200000005.
uint64_t handleOf(const Object& o) { return (uint64_t(o.handleGeneration()) << 32) | o.handleIndex(); }

struct WorldContents {
  std::vector<WorldItem> items;
  std::vector<const SpriteMask*> masks;
};

// Gathers live sprites, particle systems and masks in one walk over the hierarchy. Items come back
// sorted back to front; masks stay in walk order, since they are looked up by area and not drawn
// themselves.
WorldContents collectWorld(float cameraZ) {
  WorldContents out;
  size_t sequence = 0;
  GameObject::forEachRoot([&](const GameObject& root) {
    root.visit([&](const GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      // Only depth along z counts, and its sign is dropped, so an object behind the camera sorts
      // like one equally far in front.
      float distance = std::fabs(o.transform().position().z - cameraZ);
      for (auto& c : o.components()) {
        if (!c->isLive()) continue;
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
          if (!sr->sprite.empty()) out.items.push_back({sr->sortingOrder(), distance, sequence++, sr, nullptr});
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
          if (!ps->particles().empty()) out.items.push_back({ps->sortingOrder, distance, sequence++, nullptr, ps});
        } else if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) {
          if (!m->sprite.empty()) out.masks.push_back(m);
        }
      }
      return true;
    });
  });
  // Stable, so items equal in order and distance keep hierarchy order. With (order 0, distance 5),
  // (0, 10) and (1, 20), the drawing sequence is the one at 10, then 5, then 20.
  std::stable_sort(out.items.begin(), out.items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;  // farther first
  });
  return out;
}

Vec2 worldSizeOf(const Transform& t, Vec2 size) {
  Vec3 s = t.lossyScale();
  return {size.x * s.x, size.y * s.y};
}

// The world-axis box around a rectangle of `size` centred on its object.
struct Bounds {
  Vec2 lo, hi;
  // Strict comparisons: boxes that merely share an edge do not overlap.
  bool overlaps(const Bounds& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// Starts from an inverted box so that the first corner sets both limits. All four corners are
// transformed because rotation can make any of them the extreme one.
Bounds boundsOf(const Transform& t, Vec2 size) {
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      Vec3 p = t.transformPoint({sx * size.x, sy * size.y, 0});
      b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
      b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
  return b;
}

template <class T>
void advanceAll(std::vector<Ref<T>>& list, float dt) {
  // Walked by index with the size read anew each turn: advancing a component may register another,
  // and the push_back could invalidate iterators. A new entry is then reached in this same walk.
  for (size_t i = 0; i < list.size(); ++i)
    if (T* c = list[i].get()) guard(*c, "advance", [&] { c->advance(dt); });
  // Entries emptied by forget, or whose object is gone, are dropped only here, once no walk over
  // the list is under way.
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& c) {
  Ref<T> r(&c);
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

template <class T>
void forget(std::vector<Ref<T>>& list, const Object& o) {
  // Marked, not erased: the list may be being walked.
  for (auto& r : list)
    if (r.get() == &o) r = Ref<T>();
}

}  // namespace

RenderSystem::RenderSystem() {
  // Lets the sprite cache have the queued blits written out through drawPending before it lets go
  // of pictures they point to.
  sprites_.setDrawPending([this] { return drawPending(); });
}

// Textures go before the renderer that made them, since SDL destroys a renderer's remaining
// textures with it and the pointers would dangle.
RenderSystem::~RenderSystem() {
  composites_.clear();
  sprites_.clear();
  releaseOffscreen();
}

// True for SDL's own software renderer, and for an OpenGL one whose driver names a known CPU
// rasteriser. Whatever cannot be determined counts as hardware.
bool RenderSystem::drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kRendererName) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  // Searched for anywhere in the name, because drivers surround it with details such as versions.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(software) != std::string_view::npos) return true;
  return false;
}

RenderSystem* RenderSystem::current() {
  Engine* e = Engine::currentPtr();
  return e ? e->system<RenderSystem>() : nullptr;
}

// ---------------------------------------------------------------- output

void RenderSystem::useRenderer(SDL_Renderer* renderer, int outputW, int outputH, bool showOffscreen) {
  // Everything made with the old renderer is let go before the new one is stored; after that the
  // old renderer may no longer exist.
  composites_.clear();
  sprites_.setRenderer(nullptr);
  releaseOffscreen();
  windowRenderer_ = renderer;
  presentFromOffscreen_ = renderer && showOffscreen;
  sprites_.setKeepLastFrame(renderer != nullptr);
  outputW_ = outputW;
  outputH_ = outputH;
}

void RenderSystem::setOutputSize(int w, int h) {
  // A minimised window can report a zero size; the last usable size is kept then. An unchanged
  // size returns early so that the cached pictures are not thrown away.
  if (w <= 0 || h <= 0 || (w == outputW_ && h == outputH_)) return;
  outputW_ = w;
  outputH_ = h;
  // The offscreen surface has a fixed size, so it is dropped here and made again at the new size
  // when renderer() is next called.
  if (drawsOffscreen() && offscreen_) {
    composites_.clear();
    sprites_.setRenderer(nullptr);
    releaseOffscreen();
  }
}

SDL_Renderer* RenderSystem::renderer() {
  if (!drawsOffscreen()) return windowRenderer_;
  ensureOffscreen();
  return offscreenRenderer_;
}

void RenderSystem::ensureOffscreen() {
  if (offscreenRenderer_) return;
  offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreen_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
  if (!offscreenRenderer_) Log::error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
}

// The software renderer draws into the surface, so it is destroyed first. Pointers are nulled,
// which makes a second call harmless and lets ensureOffscreen build anew.
void RenderSystem::releaseOffscreen() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  frameTexture_ = nullptr;
  if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  offscreenRenderer_ = nullptr;
  offscreen_ = nullptr;
}

// ---------------------------------------------------------------- drawing

int RenderSystem::addOverlay(Overlay fn, int order) {
  int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(fn)});
  // Stable, so overlays of equal order draw in the order they were added.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& o) { return o.id == id; });
}

void RenderSystem::drawFrame() {
  SDL_Renderer* r = renderer();
  if (!r) return;
  sprites_.setRenderer(direct() ? nullptr : r);  // written straight into the frame: pixels only, no textures
  sprites_.beginFrame();
  Ref<Camera> cam = Camera::main();
  SDL_RenderSetClipRect(r, nullptr);
  Camera* camera = cam.get();
  // The size is passed in explicitly so that the view matches the output being drawn; without a
  // camera the default aspect keeps the same letterboxing.
  PixelRect vp = camera ? camera->pixelRect(outputW_, outputH_) : letterbox(outputW_, outputH_, Camera::kDefaultAspect);
  Color bg = camera ? camera->backgroundColor : Color::hex(0x8fd3f4);
  // Rounded to whole pixels: a view at y 218.75 with height 562.5 gets a clip starting at row 219
  // and 563 rows high.
  SDL_Rect clip{int(std::lround(vp.x)), int(std::lround(vp.y)), int(std::lround(vp.w)), int(std::lround(vp.h))};
  // Black bars around the view. Offscreen, a view that covers the surface needs none; a window's
  // logical size may have bars of its own.
  bool covered = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= outputW_ && clip.y + clip.h >= outputH_;
  if (!covered || !direct()) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  SDL_SetRenderDrawColor(r, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
  SDL_RenderFillRect(r, &clip);
  SDL_RenderSetClipRect(r, &clip);
  // Kept for the rest of the frame: culling, the full-cover test and the direct blits all use this
  // rectangle, as direct writes do not pass through the renderer's own clip.
  clip_ = clip;
  sprites_.forgetGonePictures();
  DrawContext ctx(r, sprites_, camera, vp, direct() ? offscreen_ : nullptr);
  if (direct()) SDL_RenderFlush(r);  // the background first: the world is written straight to the surface
  drawWorld(ctx);
  drawOverlays(ctx);
  SDL_RenderSetClipRect(r, nullptr);
  sprites_.endFrame();
}

void RenderSystem::drawWorld(DrawContext& ctx) {
  float cameraZ = ctx.camera() ? ctx.camera()->transform().position().z : -10;
  WorldContents world = collectWorld(cameraZ);
  // Starts the mark-and-sweep of composites that ends with the erase below.
  for (auto& [id, c] : composites_) c->used = false;
  // What lies under an opaque picture over the whole view is neither rasterised nor drawn.
  for (size_t i = firstShown(ctx, world.items); i < world.items.size(); ++i) {
    const WorldItem& item = world.items[i];
    if (item.particles)
      drawParticles(ctx, *item.particles);
    else
      drawSprite(ctx, *item.sprite, world.masks);
  }
  // Written before the overlays run, so that they land on top of the world. Outside direct mode
  // the queue is empty.
  if (direct()) blitSprites(offscreen_, clip_, blits_);
  blits_.clear();
  std::erase_if(composites_, [](const auto& kv) { return !kv.second->used; });
}

// Finds the topmost item that hides everything below it, walking from the front backwards. Returns
// its index, or 0 when none does, so that all items are drawn.
size_t RenderSystem::firstShown(const DrawContext& ctx, const std::vector<WorldItem>& items) {
  for (size_t i = items.size(); i-- > 0;) {
    const SpriteRenderer* sr = items[i].sprite;
    // Particles and masked sprites may leave gaps, so they are never taken as covering.
    if (!sr || sr->maskInteraction != MaskInteraction::None) continue;
    SpriteDraw d = spriteDrawOf(ctx, *sr);
    if (d.pixelW <= 0 || d.options.degrees != 0 || toByte(d.options.tint.a) != 255) continue;
    // Pixels are drawn where their centres fall inside the quad; a little margin for rounding.
    BlitQuad q = ctx.quad(sr->transform().position(), d.size, d.options);
    constexpr float kMargin = 0.25f;
    // With a clip from 0 to 1280, a quad from 0.2 to 1279.8 still covers: the outermost pixel
    // centres, 0.5 and 1279.5, lie inside it.
    bool covers = q.center.x - q.size.x / 2 <= clip_.x + kMargin && q.center.y - q.size.y / 2 <= clip_.y + kMargin &&
                  q.center.x + q.size.x / 2 >= clip_.x + clip_.w - kMargin &&
                  q.center.y + q.size.y / 2 >= clip_.y + clip_.h - kMargin;
    // Asked last because get may have to rasterise the picture; the cheap geometric tests rule out
    // most sprites first.
    if (covers && sprites_.get(sr->sprite, d.pixelW, d.pixelH).opaque) return i;
  }
  return 0;
}

RenderSystem::SpriteDraw RenderSystem::spriteDrawOf(const DrawContext& ctx, const SpriteRenderer& sr) {
  const Transform& t = sr.transform();
  SpriteDraw d{worldSizeOf(t, sr.size), 0, 0, {t.eulerAngles().z, sr.color(), sr.flipX, sr.flipY}};
  d.pixelW = pixelSpan(d.size.x, ctx.pixelsPerUnit());
  d.pixelH = pixelSpan(d.size.y, ctx.pixelsPerUnit());
  // Either side at zero clears both, so callers need to test only pixelW.
  if (d.pixelW <= 0 || d.pixelH <= 0) d.pixelW = d.pixelH = 0;
  return d;
}

void RenderSystem::drawSprite(const DrawContext& ctx, const SpriteRenderer& sr,
                              const std::vector<const SpriteMask*>& masks) {
  SpriteDraw d = spriteDrawOf(ctx, sr);
  // Zero means the size has no whole pixel or cannot be drawn.
  if (d.pixelW <= 0) return;
  Vec3 at = sr.transform().position();
  if (!touches(ctx.quad(at, d.size, d.options), clip_)) return;  // out of view: not rasterised at all
  if (sr.maskInteraction == MaskInteraction::None) {
    const SpriteCache::Entry& e = sprites_.get(sr.sprite, d.pixelW, d.pixelH);
    drawQuad(ctx, e.surface, e.texture, at, d.size, d.options);
  } else if (const Composite* c = composite(sr, masks, d.pixelW, d.pixelH)) {
    drawQuad(ctx, c->surface, c->texture, at, d.size, d.options);
  }
}

void RenderSystem::drawParticles(const DrawContext& ctx, const ParticleSystem& ps) {
  for (const Particle& p : ps.particles()) {
    // A lifetime of zero or less counts as fully aged, which avoids the division.
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
    // The factor runs from 1 at birth to endSize: size 0.3 with endSize 0.5 gives 0.3 * 0.75 =
    // 0.225 at half life.
    float s = p.size * lerp(1.0f, ps.endSize, t);
    Color c{p.color.r * lerp(1.0f, ps.endColor.r, t), p.color.g * lerp(1.0f, ps.endColor.g, t),
            p.color.b * lerp(1.0f, ps.endColor.b, t), p.color.a * lerp(1.0f, ps.endColor.a, t)};
    int px = pixelSpan(s, ctx.pixelsPerUnit());
    DrawOptions o{p.rotation, c};
    if (px <= 0 || !touches(ctx.quad(p.position, {s, s}, o), clip_)) continue;
    const SpriteCache::Entry& e = sprites_.get(ps.sprite, px, px);
    drawQuad(ctx, e.surface, e.texture, p.position, {s, s}, o);
  }
}

// Returns true once the queue is written out, after which no queued blit refers to a cached
// picture. False means nothing was flushed, and while a composite is being made its source
// pictures must stay.
bool RenderSystem::drawPending() {
  // A window draws every frame: pictures let go now would be made again in the next.
  if (windowRenderer_ || compositing_ || !direct()) return false;
  blitSprites(offscreen_, clip_, blits_);
  blits_.clear();
  return true;
}

// Outside direct mode the texture is drawn at once. In direct mode only the surface pointer and
// its quad are queued, in drawing order, and the pixels are read later.
void RenderSystem::drawQuad(const DrawContext& ctx, SDL_Surface* surface, SDL_Texture* texture, Vec3 center,
                            Vec2 size, const DrawOptions& o) {
  if (!direct()) {
    ctx.drawTexture(texture, center, size, o);
    return;
  }
  blits_.push_back({surface, ctx.quad(center, size, o)});
}

// Returns the sprite cut by its masks, reusing last frame's result when the key matches. The
// result belongs to composites_ and null means there is nothing to draw.
const RenderSystem::Composite* RenderSystem::composite(const SpriteRenderer& sr,
                                                      const std::vector<const SpriteMask*>& masks, int pixelW,
                                                      int pixelH) {
  // Only masks that reach the sprite count, so that others moving elsewhere cost nothing.
  Bounds area = boundsOf(sr.transform(), sr.size);
  std::vector<const SpriteMask*> near;
  for (const SpriteMask* m : masks)
    if (boundsOf(m->transform(), m->size).overlaps(area)) near.push_back(m);
  // Sizes enter as cache buckets, so a change of scale within one bucket does not by itself alter
  // these two fields. The transform's version still forces a new composite when the sprite moves.
  Composite::Key key{sr.sprite, SpriteCache::bucket(pixelW), SpriteCache::bucket(pixelH), sr.size, sr.flipX,
                     sr.flipY, sr.maskInteraction, sr.transform().version(), {}};
  for (const SpriteMask* m : near)
    key.masks.push_back({handleOf(*m), m->transform().version(), m->sprite, m->size, m->alphaCutoff});
  auto& slot = composites_[handleOf(sr)];
  if (slot && slot->key == key) {
    slot->used = true;
    return slot.get();
  }
  // Frees the previous surface and texture. No queued blit can hold them, as each sprite is drawn
  // once per frame and the queue is emptied at the end of drawWorld.
  slot = std::make_unique<Composite>();
  slot->key = key;
  slot->used = true;

  slot->surface = composeFromCache(sr, near, pixelW, pixelH);
  if (!slot->surface) return nullptr;
  if (!direct()) slot->texture = sprites_.makeTexture(slot->surface);
  return slot.get();
}

SDL_Surface* RenderSystem::composeFromCache(const SpriteRenderer& sr, const std::vector<const SpriteMask*>& masks,
                                            int pixelW, int pixelH) {
  // The sprite's picture and its masks' are all held until composed: none may go to make room.
  compositing_ = true;
  MaskedSprite sprite{sprites_.get(sr.sprite, pixelW, pixelH).surface, &sr.transform(), sr.size, sr.flipX, sr.flipY,
                      sr.maskInteraction == MaskInteraction::VisibleInsideMask};
  std::vector<MaskShape> shapes;
  // The sprite's own pixel density, so that masks are rasterised at matching detail: 100 pixels
  // over 2 units is 50 per unit, and a mask 3 units wide asks for 150 pixels. The lower limit
  // avoids dividing by zero.
  float ppu = float(pixelH) / std::max(1e-6f, std::fabs(worldSizeOf(sr.transform(), sr.size).y));
  for (const SpriteMask* m : masks) {
    Vec2 ms = worldSizeOf(m->transform(), m->size);
    const SDL_Surface* s = sprites_.get(m->sprite, pixelSpan(ms.x, ppu), pixelSpan(ms.y, ppu)).surface;
    if (s) shapes.push_back({s, &m->transform(), m->size, m->alphaCutoff});
  }
  SDL_Surface* out = sprite.surface ? composeMasked(sprite, shapes) : nullptr;
  compositing_ = false;
  return out;
}

void RenderSystem::drawOverlays(DrawContext& ctx) {
  // Copied: an overlay may add or remove overlays.
  std::vector<OverlayEntry> list = overlays_;
  // Each overlay runs under its own guard call, in the sorted order.
  for (auto& o : list) guard("draw overlay", [&] { o.fn(ctx); });
}

void RenderSystem::sceneUnloaded() { sprites_.sceneChanged(); }

void RenderSystem::render() {
  drawFrame();
  // Without a window the frame simply stays in the offscreen surface.
  if (!windowRenderer_) return;
  if (presentFromOffscreen_) showOffscreen();
  SDL_RenderPresent(windowRenderer_);
}

void RenderSystem::showOffscreen() {
  if (!offscreen_) return;
  // Made once and kept; releaseOffscreen destroys it with the surface, so its size always matches.
  if (!frameTexture_) {
    frameTexture_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      offscreen_->w, offscreen_->h);
    if (!frameTexture_) {
      Log::error(std::string("cannot make the frame's texture: ") + SDL_GetError());
      presentFromOffscreen_ = false;  // draw through the window's renderer from the next frame on
      releaseOffscreen();
      return;
    }
  }
  SDL_UpdateTexture(frameTexture_, nullptr, offscreen_->pixels, offscreen_->pitch);
  SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(windowRenderer_);
  // Null rectangles stretch the whole frame over the whole window output.
  SDL_RenderCopy(windowRenderer_, frameTexture_, nullptr, nullptr);
}

// ---------------------------------------------------------------- screenshots

SDL_Surface* RenderSystem::capture() { return captureAs(SDL_PIXELFORMAT_ARGB8888); }

// Draws a new frame and reads it back in the given 32-bit format. The caller frees the surface;
// null means that it could not be made or read.
SDL_Surface* RenderSystem::captureAs(uint32_t format) {
  SDL_Renderer* r = renderer();
  if (!r) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, format);
  if (!out) return nullptr;
  // A window's back buffer may be scaled to the desktop; draw into a texture of the output size.
  SDL_Texture* target = nullptr;
  if (!drawsOffscreen()) {
    target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW_, outputH_);
    if (target) SDL_SetRenderTarget(r, target);
  }
  drawFrame();
  // Never more than the surface holds, even when the frame could not go into the texture.
  SDL_Rect area{0, 0, outputW_, outputH_};
  int rc = SDL_RenderReadPixels(r, &area, format, out->pixels, out->pitch);
  if (target) {
    // The target is reset before its texture is destroyed, so that later frames reach the window
    // again.
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
  }
  if (rc != 0) {
    Log::error(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool RenderSystem::screenshot(const std::string& path) {
  if (drawsOffscreen()) return screenshotInPlace(path);
  // In the byte order the PNG writer takes, so that it does not copy the frame once more.
  SDL_Surface* frame = captureAs(SDL_PIXELFORMAT_RGBA32);
  if (!frame) return false;
  bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
  if (!ok) Log::error("cannot write the screenshot " + path + ": " + IMG_GetError());
  SDL_FreeSurface(frame);
  return ok;
}

bool RenderSystem::screenshotInPlace(const std::string& path) {
  // The offscreen frame is reordered to the PNG writer's bytes where it lies instead of copied: the
  // next frame draws all of it again.
  drawFrame();
  if (!offscreen_) return false;
  // SDL batches drawing commands; they must reach the surface before its bytes are reordered.
  SDL_RenderFlush(offscreenRenderer_);
  // Works in place because both formats take four bytes per pixel and the pitch is the same. Until
  // the next frame the surface holds RGBA bytes although it is still labelled ARGB8888.
  if (SDL_ConvertPixels(offscreen_->w, offscreen_->h, SDL_PIXELFORMAT_ARGB8888, offscreen_->pixels, offscreen_->pitch,
                        SDL_PIXELFORMAT_RGBA32, offscreen_->pixels, offscreen_->pitch) != 0) {
    Log::error(std::string("cannot read the frame: ") + SDL_GetError());
    return false;
  }
  // Borrows the offscreen pixels under the new format's label. Freeing the view leaves them alone,
  // and a null view is accepted by SDL_FreeSurface.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(offscreen_->pixels, offscreen_->w, offscreen_->h, 32,
                                                         offscreen_->pitch, SDL_PIXELFORMAT_RGBA32);
  bool ok = view && IMG_SavePNG(view, path.c_str()) == 0;
  if (!ok) Log::error("cannot write the screenshot " + path + ": " + IMG_GetError());
  SDL_FreeSurface(view);
  return ok;
}

// ---------------------------------------------------------------- clips and particles

void RenderSystem::add(Animation& a) { addOnce(animations_, a); }
// Registering twice is harmless: addOnce keeps one entry, so a component is not advanced twice in
// a step.
void RenderSystem::add(Animator& a) { addOnce(animators_, a); }
void RenderSystem::add(ParticleSystem& p) { addOnce(particles_, p); }

// Takes any object and compares addresses in all three lists, so the caller need not know its
// type. Entries are only blanked, which allows removal from within advance.
void RenderSystem::remove(const Object& o) {
  forget(animations_, o);
  forget(animators_, o);
  forget(particles_, o);
}

// Clips run before particle effects, so poses set in this step are already in place when the
// emitters advance. All three use the game-time step.
void RenderSystem::advance(float dt, float unscaledDt) {
  advanceAll(animations_, dt);
  advanceAll(animators_, dt);
  advanceAll(particles_, dt);
}

}  // namespace pf
