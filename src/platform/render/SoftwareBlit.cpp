#include "platform/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/BandWorkers.h"

namespace pf {
namespace {

constexpr int kShift = 16;  // texel coordinates in 16.16 fixed point
constexpr double kOne = double(1 << kShift);

inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

struct Tint {
  uint32_t r, g, b, a;
  bool colours;  // not white
  bool plain;    // white and opaque: texels are copied as they are
};

inline uint32_t blend(uint32_t src, uint32_t dst, const Tint& t) {
  uint32_t a = src >> 24;
  if (t.a != 255) a = div255(a * t.a);
  uint32_t sr = (src >> 16) & 0xff, sg = (src >> 8) & 0xff, sb = src & 0xff;
  if (t.colours) {
    sr = div255(sr * t.r);
    sg = div255(sg * t.g);
    sb = div255(sb * t.b);
  }
  if (a == 255) return 0xff000000u | (sr << 16) | (sg << 8) | sb;
  uint32_t na = 255 - a;
  uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
  uint32_t r = div255(sr * a + dr * na), g = div255(sg * a + dg * na), b = div255(sb * a + db * na);
  uint32_t outA = a + div255(da * na);
  return (outA << 24) | (r << 16) | (g << 8) | b;
}

inline void put(uint32_t& dst, uint32_t texel, const Tint& t) {
  uint32_t a = texel >> 24;
  if (a == 0) return;  // most sprites are largely transparent
  dst = (a == 255 && t.plain) ? texel : blend(texel, dst, t);
}

// The part [lo, hi) of the row where `start + x * step` stays inside [first, end).
void narrow(double start, double step, double first, double end, double& lo, double& hi) {
  if (step == 0) {
    if (start < first || start >= end) hi = lo;
    return;
  }
  double a = (first - start) / step, b = (end - start) / step;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

// The source part inside the sprite; empty when nothing of it is left.
TexelRect sourceOf(const SDL_Surface* sprite, const TexelRect& asked) {
  if (asked.w <= 0 || asked.h <= 0) return {0, 0, sprite->w, sprite->h};
  int x0 = std::clamp(asked.x, 0, sprite->w), y0 = std::clamp(asked.y, 0, sprite->h);
  int x1 = std::clamp(asked.x + asked.w, x0, sprite->w), y1 = std::clamp(asked.y + asked.h, y0, sprite->h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels the turned quad may cover, inside `clip`; empty when none.
SDL_Rect coverOf(const BlitQuad& q, const SDL_Rect& clip) {
  float rad = q.degrees * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  float hw = q.size.x / 2, hh = q.size.y / 2;
  float ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
  int x0 = std::max(clip.x, int(std::floor(q.center.x - ex)));
  int x1 = std::min(clip.x + clip.w, int(std::ceil(q.center.x + ex)));
  int y0 = std::max(clip.y, int(std::floor(q.center.y - ey)));
  int y1 = std::min(clip.y + clip.h, int(std::ceil(q.center.y + ey)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool touches(const BlitQuad& q, const SDL_Rect& clip) {
  if (!drawable(q)) return false;
  SDL_Rect cover = coverOf(q, clip);
  return cover.w > 0 && cover.h > 0;
}

bool drawable(const BlitQuad& q) {
  constexpr float kFar = 1 << 24;  // pixel bounds are made ints; beyond this they would overflow
  return std::fabs(q.center.x) < kFar && std::fabs(q.center.y) < kFar && q.size.x > 0 && q.size.x < kFar &&
         q.size.y > 0 && q.size.y < kFar && std::isfinite(q.degrees);
}

void blitSprite(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* sprite, const BlitQuad& q) {
  if (!target || !sprite || !drawable(q) || sprite->w <= 0 || sprite->h <= 0) return;
  TexelRect part = sourceOf(sprite, q.source);
  if (part.w <= 0 || part.h <= 0) return;
  Tint tint{toByte(q.tint.r), toByte(q.tint.g), toByte(q.tint.b), toByte(q.tint.a), false, false};
  tint.colours = tint.r != 255 || tint.g != 255 || tint.b != 255;
  tint.plain = !tint.colours && tint.a == 255;
  if (tint.a == 0) return;

  // Screen pixel -> texel: undo the turn, then scale (y grows downward on screen and in texels).
  float rad = q.degrees * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  double sx = part.w / double(q.size.x), sy = part.h / double(q.size.y);
  double fx = q.flipX ? -1 : 1, fy = q.flipY ? -1 : 1;
  // For a screen offset (dx, dy) from the centre, the sprite-local offset is the inverse turn.
  double uxx = c * sx * fx, uxy = -s * sx * fx;  // du per screen dx, dy
  double vyx = s * sy * fy, vyy = c * sy * fy;   // dv per screen dx, dy
  double u0 = part.x + part.w / 2.0, v0 = part.y + part.h / 2.0;

  SDL_Rect cover = coverOf(q, clip);
  if (cover.w <= 0 || cover.h <= 0) return;
  int x0 = cover.x, x1 = cover.x + cover.w, y0 = cover.y, y1 = cover.y + cover.h;

  const auto* src = static_cast<const uint8_t*>(sprite->pixels);
  int srcPitch = sprite->pitch;
  int minU = part.x, maxU = part.x + part.w - 1, minV = part.y, maxV = part.y + part.h - 1;
  for (int y = y0; y < y1; ++y) {
    double dy = y + 0.5 - q.center.y;
    double dx0 = x0 + 0.5 - q.center.x;
    double ru = u0 + dx0 * uxx + dy * uxy, rv = v0 + dx0 * vyx + dy * vyy;
    double lo = 0, hi = x1 - x0;
    narrow(ru, uxx, part.x, part.x + part.w, lo, hi);
    narrow(rv, vyx, part.y, part.y + part.h, lo, hi);
    int from = std::max(0, int(std::ceil(lo))), to = std::min(x1 - x0, int(std::ceil(hi)));
    if (from >= to) continue;
    int32_t u = int32_t((ru + from * uxx) * kOne), v = int32_t((rv + from * vyx) * kOne);
    int32_t du = int32_t(uxx * kOne), dv = int32_t(vyx * kOne);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0;
    if (dv == 0) {  // not turned: one texel row for the whole screen row
      const auto* texels = reinterpret_cast<const uint32_t*>(src + std::clamp(v >> kShift, minV, maxV) * srcPitch);
      for (int x = from; x < to; ++x, u += du) put(dst[x], texels[std::clamp(u >> kShift, minU, maxU)], tint);
      continue;
    }
    for (int x = from; x < to; ++x, u += du, v += dv) {
      int iu = std::clamp(u >> kShift, minU, maxU), iv = std::clamp(v >> kShift, minV, maxV);
      put(dst[x], reinterpret_cast<const uint32_t*>(src + iv * srcPitch)[iu], tint);
    }
  }
}

void blitSprites(SDL_Surface* target, const SDL_Rect& clip, const std::vector<SpriteBlit>& blits) {
  constexpr int kPixelsPerBand = 128 * 1024;  // below this a band costs more than it saves
  BandWorkers& workers = BandWorkers::shared();
  int bands = std::clamp(clip.w * clip.h / kPixelsPerBand, 1, workers.capacity());
  workers.run(bands, [&](int band) {
    int top = clip.y + clip.h * band / bands, bottom = clip.y + clip.h * (band + 1) / bands;
    SDL_Rect part{clip.x, top, clip.w, bottom - top};
    for (const SpriteBlit& b : blits) blitSprite(target, part, b.sprite, b.quad);
  });
}

}  // namespace pf
