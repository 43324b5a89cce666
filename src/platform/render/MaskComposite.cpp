/*
 * Makes a copy of a sprite's pixels in which those the masks hide have zero alpha. Each sprite
 * texel is carried through the sprite's transform into the world and back through the mask's
 * transform into mask texels, where its alpha is compared with the cutoff. That chain is affine,
 * so it is worked out once per mask and then costs only a few multiplications per texel.
 */
#include "platform/render/MaskComposite.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Transform.h"

namespace pf {
namespace {

// Texel (i, j) of one surface to texel coordinates of a mask is affine: origin + i * di + j * dj.
struct TexelMap {
  Vec2 origin, di, dj;
  Vec2 at(int i, int j) const { return {origin.x + i * di.x + j * dj.x, origin.y + i * di.y + j * dj.y}; }
};

Vec3 spriteTexelToWorld(const MaskedSprite& s, float i, float j) {
  // Takes the texel's centre: in a surface 4 texels wide, texel 0 lies at u = -0.375 and texel 3
  // at 0.375.
  float u = (i + 0.5f) / float(s.surface->w) - 0.5f;
  float v = 0.5f - (j + 0.5f) / float(s.surface->h);
  if (s.flipX) u = -u;
  if (s.flipY) v = -v;
  return s.transform->transformPoint({u * s.size.x, v * s.size.y, 0});
}

Vec2 worldToMaskTexel(const MaskShape& m, Vec3 world) {
  Vec3 local = m.transform->inverseTransformPoint(world);
  // A mask without extent cannot be divided by; -1 gives a negative texel, which covers() rejects.
  float u = m.size.x == 0 ? -1 : local.x / m.size.x + 0.5f;
  float v = m.size.y == 0 ? -1 : 0.5f - local.y / m.size.y;
  return {u * float(m.surface->w), v * float(m.surface->h)};
}

TexelMap mapTo(const MaskedSprite& s, const MaskShape& m) {
  // Three mapped points settle an affine map: the origin and one step along each axis.
  Vec2 o = worldToMaskTexel(m, spriteTexelToWorld(s, 0, 0));
  Vec2 i1 = worldToMaskTexel(m, spriteTexelToWorld(s, 1, 0));
  Vec2 j1 = worldToMaskTexel(m, spriteTexelToWorld(s, 0, 1));
  // Texel centres sit at +0.5; floor() of the mapped point then picks the mask texel.
  return {o, i1 - o, j1 - o};
}

bool covers(const MaskShape& m, Vec2 texel, Uint8 cutoff) {
  // Tested before the conversion, since int() rounds toward zero and would turn -0.5 into texel 0.
  if (texel.x < 0 || texel.y < 0) return false;
  int x = int(texel.x), y = int(texel.y);
  if (x >= m.surface->w || y >= m.surface->h) return false;
  auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m.surface->pixels) + y * m.surface->pitch);
  return Uint8(row[x] >> 24) >= cutoff;
}

}  // namespace

SDL_Surface* composeMasked(const MaskedSprite& sprite, const std::vector<MaskShape>& masks) {
  const SDL_Surface* src = sprite.surface;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  std::vector<TexelMap> maps;
  std::vector<Uint8> cutoffs;
  for (const MaskShape& m : masks) {
    maps.push_back(mapTo(sprite, m));
    // Brought to the 0..255 scale of the stored alpha: 0.5 becomes 128.
    cutoffs.push_back(Uint8(std::lround(clamp01(m.alphaCutoff) * 255)));
  }
  for (int j = 0; j < src->h; ++j) {
    auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + j * src->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + j * out->pitch);
    for (int i = 0; i < src->w; ++i) {
      bool covered = false;
      for (size_t k = 0; k < masks.size() && !covered; ++k) covered = covers(masks[k], maps[k].at(i, j), cutoffs[k]);
      // With no masks nothing is covered, so a sprite visible inside masks vanishes and one
      // visible outside stays whole.
      dst[i] = covered == sprite.visibleInside ? in[i] : (in[i] & 0x00ffffffu);
    }
  }
  return out;
}

}  // namespace pf
