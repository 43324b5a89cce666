/*
 * Draws from one shared Mersenne Twister engine, so the order of calls affects later results.
 */
#include "platform/core/Random.h"

#include <random>

namespace pf {
namespace {
std::mt19937_64& generator() {
  // The constant seed makes runs repeat even without a call to seed().
  static std::mt19937_64 g(20261223);
  return g;
}
}  // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, because the distribution needs ordered bounds.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(generator());
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace pf
