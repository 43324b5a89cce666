#pragma once
#include <cstdint>

namespace pf {

// The game's random numbers: one seeded generator, so that a --seed run repeats exactly.
class Random {
 public:
  static void seed(uint64_t s);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  static float range(float min, float max);
  static float value();  // [0, 1]
};

}  // namespace pf
