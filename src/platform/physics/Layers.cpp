/*
 * Holds the layer names and the collision matrix in one registry shared by the whole process and
 * made on first use. A name's index is its layer number, and each matrix row is a 32-bit mask
 * whose bit b tells whether that layer collides with layer b.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace pf {
namespace {

struct Registry {
  std::array<std::string, Layers::kCount> names{"Default", "Ignore Raycast", "UI", "box"};
  std::array<uint32_t, Layers::kCount> collidesWith;
  Registry() { collidesWith.fill(Layers::kAll); }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
  const auto& names = registry().names;
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::layerToName(int layer) { return valid(layer) ? registry().names[layer] : std::string(); }

int Layers::add(std::string_view name) {
  if (int found = nameToLayer(name); found >= 0) return found;
  auto& names = registry().names;
  for (int i = 0; i < kCount; ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  }
  Log::error("cannot add layer \"" + std::string(name) + "\": all 32 layers are in use");
  return -1;
}

void Layers::setCollision(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) return;
  // Both rows are written so that the order of the two layers does not matter: setCollision(1, 3,
  // false) clears bit 3 of row 1 and bit 1 of row 3.
  auto& m = registry().collidesWith;
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
}

bool Layers::collides(int a, int b) { return valid(a) && valid(b) && (registry().collidesWith[a] >> b) & 1u; }

uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names)
    if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace pf
