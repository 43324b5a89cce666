#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/render/SvgRaster.h"

namespace pf {
namespace {

constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 4096;
// Larger pictures are rasterised smaller and drawn scaled up: a background zoomed far in would
// otherwise take much of the budget on its own. A full view at 1920 x 1080, served at the next
// step up, stays sharp.
constexpr double kLargestPicture = double(10 << 20);

// The factor that brings a w x h picture within kLargestPicture.
double fitFactor(int w, int h) {
  double bytes = 4.0 * w * h;
  return bytes > kLargestPicture ? std::sqrt(kLargestPicture / bytes) : 1.0;
}

int scaled(int pixels, double factor) { return std::max(1, int(pixels * factor)); }

// Magenta and white squares: plainly missing art, not a crash.
SDL_Surface* placeholder(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  int cell = std::max(1, std::min(w, h) / 4);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[y * (s->pitch / 4) + x] = ((x / cell + y / cell) % 2) ? 0xffff00ffu : 0xffffffffu;
  return s;
}

// A picture squeezed, where it is larger, into a w x h box (ARGB8888 in and out).
SDL_Surface* fitIntoBox(SDL_Surface* s, int w, int h) {
  if (!s || (s->w <= w && s->h <= h)) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::min(s->w, w), std::min(s->h, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out || SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return s;
  }
  SDL_FreeSurface(s);
  return out;
}

bool opaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;  // most pictures stop at their first, transparent corner
  }
  return true;
}

}  // namespace

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::setRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  clear();
  renderer_ = renderer;
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* SpriteCache::makeTexture(SDL_Surface* surface) const {
  if (!renderer_ || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Sprites are served at most a step larger than drawn; in software, filtering that small a
  // shrink costs far more than it shows.
  SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return t;
}

void SpriteCache::clear() {
  while (!entries_.empty()) release(entries_.begin());
  for (auto& [surface, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pictures_.clear();
}

SDL_Texture* SpriteCache::textureOf(const std::shared_ptr<SDL_Surface>& picture) {
  if (!picture) return nullptr;
  PictureTexture& slot = pictures_[picture.get()];
  // A new picture may sit at the address of one that is gone: only the same owner matches.
  bool same = !slot.picture.owner_before(picture) && !picture.owner_before(slot.picture) && !slot.picture.expired();
  if (same && slot.texture) return slot.texture;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {picture, makeTexture(picture.get())};
  return slot.texture;
}

void SpriteCache::forgetGonePictures() {
  std::erase_if(pictures_, [](auto& kv) {
    if (!kv.second.picture.expired()) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

int SpriteCache::bucket(int pixels) {
  // Four steps per doubling: at most 19% larger than asked.
  for (int k = 0;; ++k) {
    int step = int(std::ceil(kMinPixels * std::exp2(k / 4.0)));
    if (step >= pixels || step >= kMaxPixels) return std::min(step, kMaxPixels);
  }
}

const SpriteCache::Entry& SpriteCache::get(const std::string& sprite, int pixelW, int pixelH) {
  int w = bucket(pixelW), h = bucket(pixelH);
  auto key = std::make_tuple(sprite, w, h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = ++tick_;
    return it->second.entry;
  }

  // The new scene's first picture to make: the old scene's that this frame has not drawn go first,
  // so that both scenes' pictures are never held at once.
  if (releaseUnused_) releaseOldScene();
  Entry e;
  double f = fitFactor(w, h);
  e.surface = shrunkFromLarger(sprite, w, h);
  // Room is made before rasterising too, so that the new picture is not made on top of a full budget,
  // and for the bands a large one is made of.
  if (!e.surface) {
    size_t pixels = size_t(scaled(w, f)) * scaled(h, f);
    makeRoom(4 * pixels * ((renderer_ ? 2 : 1) + (pixels >= size_t(kBandedPixels) ? 1 : 0)));
  }
  if (!e.surface) e.surface = rasterise(sprite, scaled(w, f), scaled(h, f), scaled(pixelW, f), scaled(pixelH, f));
  if (!e.surface) {
    e.placeholder = true;
    e.surface = placeholder(scaled(w, f), scaled(h, f));
  }
  if (e.surface) e.opaque = opaque(e.surface);
  if (renderer_ && e.surface) {
    e.texture = makeTexture(e.surface);
  }
  size_t bytes = 0;
  if (e.surface) bytes = size_t(e.surface->pitch) * e.surface->h * (e.texture ? 2 : 1);  // a texture holds a copy
  makeRoom(bytes);
  bytes_ += bytes;
  peakBytes_ = std::max(peakBytes_, bytes_);
  return entries_.emplace(key, Slot{e, bytes, ++tick_}).first->second.entry;
}

std::map<SpriteCache::Key, SpriteCache::Slot>::iterator SpriteCache::leastRecent(uint64_t tick) {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUse < tick && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
      oldest = it;
  return oldest;
}

void SpriteCache::makeRoom(size_t bytes) {
  while (bytes_ + bytes > budget_) {
    auto oldest = leastRecent(keepLastFrame_ ? lastFrameStart_ : frameStart_);
    // Only this frame's pictures are left: once drawn, the longest drawn go first.
    if (oldest == entries_.end() && drawPending_ && drawPending_()) oldest = leastRecent(tick_ + 1);
    if (oldest == entries_.end()) return;
    release(oldest);
  }
}

void SpriteCache::release(std::map<Key, Slot>::iterator it) {
  Entry& e = it->second.entry;
  if (e.texture) SDL_DestroyTexture(e.texture);
  SDL_FreeSurface(e.surface);
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

void SpriteCache::beginFrame() {
  lastFrameStart_ = frameStart_;
  frameStart_ = ++tick_;
  makeRoom(0);
}

void SpriteCache::endFrame() {
  if (releaseUnused_) releaseOldScene();
}

void SpriteCache::releaseOldScene() {
  releaseUnused_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.lastUse < frameStart_) release(it);
    it = next;
  }
}

SDL_Surface* SpriteCache::shrunkFromLarger(const std::string& sprite, int w, int h) const {
  // Scaling a picture down at most twofold is far cheaper than rasterising the SVG again.
  for (auto it = entries_.lower_bound(std::make_tuple(sprite, w, h)); it != entries_.end(); ++it) {
    const auto& [name, ew, eh] = it->first;
    if (name != sprite || ew > 2 * w) break;
    const SDL_Surface* from = it->second.entry.surface;
    if (it->second.entry.placeholder || eh < h || eh > 2 * h || !from) continue;
    double f = std::max(double(w) / ew, double(h) / eh);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, int(std::ceil(from->w * f))),
                                                      std::max(1, int(std::ceil(from->h * f))), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(const_cast<SDL_Surface*>(from), nullptr, out, nullptr) == 0) return out;
    SDL_FreeSurface(out);
  }
  return nullptr;
}

SDL_Surface* SpriteCache::rasterise(const std::string& sprite, int w, int h, int neededW, int neededH) {
  if (sprite.starts_with(RuntimeSprites::kPrefix)) return fromPicture(sprite);
  std::string file = Assets::path(sprite);
  bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  SDL_Surface* s = svg ? rasteriseSvgFile(file, w, h) : IMG_Load(file.c_str());
  // The SVG loader keeps the picture's shape; a sprite stretched to another shape needs the larger
  // scale so that neither direction is drawn blurred, then the other direction is squeezed back to
  // the size drawn, so that a long thin strip does not keep a square picture's pixels.
  if (s && svg && (s->w < neededW || s->h < neededH)) {
    double grow = std::max(double(neededW) / s->w, double(neededH) / s->h);
    int gw = std::min(kMaxPixels, int(std::ceil(s->w * grow))), gh = std::min(kMaxPixels, int(std::ceil(s->h * grow)));
    SDL_FreeSurface(s);
    s = rasteriseSvgFile(file, gw, gh);
  }
  if (!s) {
    // One line per file, not one per frame or per size.
    if (!reported_[sprite]) Log::error("sprite \"" + sprite + "\" cannot be loaded from " + file + ": " + IMG_GetError());
    reported_[sprite] = true;
    return nullptr;
  }
  return svg ? fitIntoBox(s, w, h) : asArgb(s);
}

SDL_Surface* SpriteCache::fromPicture(const std::string& sprite) {
  const Picture* p = RuntimeSprites::find(sprite);
  if (!p || p->width <= 0 || p->height <= 0 || p->rgba.size() < size_t(p->width) * size_t(p->height) * 4) {
    if (!reported_[sprite]) Log::error("picture \"" + sprite + "\" is not available");
    reported_[sprite] = true;
    return nullptr;
  }
  // Drawn scaled from its own size; the wrapper only borrows the pixels until converted.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p->rgba.data()), p->width, p->height,
                                                         32, p->width * 4, SDL_PIXELFORMAT_RGBA32);
  return asArgb(view);
}

}  // namespace pf
