#pragma once
// Cuts a sprite's pixels to the area its masks cover (or leave free), in the sprite's own texels,
// so the result draws like any sprite texture and is redone only when a mask or the sprite changes.
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace pf {

class Transform;

struct MaskShape {
  const SDL_Surface* surface;  // ARGB8888
  const Transform* transform;
  Vec2 size;                   // world units at scale 1
  float alphaCutoff;
};

struct MaskedSprite {
  const SDL_Surface* surface;  // ARGB8888
  const Transform* transform;
  Vec2 size;
  bool flipX = false, flipY = false;
  bool visibleInside = true;  // false: visible outside the masks
};

// A new ARGB8888 surface of the sprite's size (caller frees it), or null when out of memory.
SDL_Surface* composeMasked(const MaskedSprite& sprite, const std::vector<MaskShape>& masks);

}  // namespace pf
