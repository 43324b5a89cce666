#pragma once
// A mask shape: the opaque part of its sprite (alpha at or above `alphaCutoff`). Sprites whose
// mask interaction asks for it show only inside (or only outside) the enabled masks. Not drawn.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pf {

class SpriteMask : public Behaviour {
 public:
  SpriteMask() = default;
  explicit SpriteMask(std::string spriteName, Vec2 worldSize = {1, 1}) : sprite(std::move(spriteName)), size(worldSize) {}

  std::string sprite;
  Vec2 size{1, 1};
  float alphaCutoff = 0.2f;
};

}  // namespace pf
