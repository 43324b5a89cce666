#pragma once
// Collision layers: up to 32 names, the four built-in ones first, then those scenes add; and a
// symmetric matrix of which layers collide (all pairs do until a scene says otherwise). A layer
// number outside 0..31 collides with nothing and is in no mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pf {

class Layers {
 public:
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 1;
  static constexpr int UI = 2;
  static constexpr int Box = 3;
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xffffffffu;

  // The layer's number, or -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  // The layer's name, or "" for an unused or invalid number.
  static std::string layerToName(int layer);
  // Adds a named layer (or finds it). Returns -1 and logs an error when all 32 are taken.
  static int add(std::string_view name);

  static void setCollision(int a, int b, bool collide);
  static bool collides(int a, int b);
  static bool inMask(int layer, uint32_t mask) { return valid(layer) && (mask >> layer) & 1u; }
  // The mask of the named layers; unknown names are left out.
  static uint32_t mask(std::initializer_list<std::string_view> names);
  static bool valid(int layer) { return layer >= 0 && layer < kCount; }
};

}  // namespace pf
