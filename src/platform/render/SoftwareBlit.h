#pragma once
// Draws sprites straight into an ARGB8888 surface: nearest sampling, turned and mirrored, tinted,
// alpha-blended like SDL_BLENDMODE_BLEND. Offscreen frames use it because SDL's software renderer
// is several times slower at blended, scaled copies.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;
struct SDL_Rect;

namespace pf {

// A colour channel from 0..1 to 0..255.
inline uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255)); }

// A part of a sprite's texels; an empty one means the whole sprite.
struct TexelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct BlitQuad {
  Vec2 center;      // output pixels
  Vec2 size;        // output pixels
  float degrees = 0;  // counter-clockwise on screen
  bool flipX = false, flipY = false;
  Color tint = Color::white();
  TexelRect source;
};

// False for a quad that is empty, not finite, or so far out that its pixel bounds would overflow.
bool drawable(const BlitQuad& quad);
// False when no pixel of the quad falls inside `clip`: it need not be rasterised or drawn.
bool touches(const BlitQuad& quad, const SDL_Rect& clip);

void blitSprite(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* sprite, const BlitQuad& quad);

struct SpriteBlit {
  const SDL_Surface* sprite;
  BlitQuad quad;
};

// All of them in order. Large outputs are cut into bands drawn on several threads; each band
// draws every sprite clipped to it, so the order holds everywhere.
void blitSprites(SDL_Surface* target, const SDL_Rect& clip, const std::vector<SpriteBlit>& blits);

}  // namespace pf
