#include "LevelPlay.h"

#include <cstdio>

namespace driving_test {
namespace {

class HoldGasTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HoldGasTest, Explore) {
  LevelPlay p(GetParam());
  p.gasFinger(true);
  double next = 0;
  p.until([&] {
    if (p.t >= next) {
      Vec3 a = p.at();
      std::printf("%s t=%.1f x=%.2f y=%.2f v=%.2f shown=%d lost=%d\n", GetParam(), p.t, a.x, a.y, p.speed(), p.buttonsShown(), p.lost());
      next += 2;
    }
    return p.finished() || p.lost();
  }, 150);
  std::printf("%s END t=%.1f finished=%d lost=%d\n", GetParam(), p.t, p.finished(), p.lost());
}

INSTANTIATE_TEST_SUITE_P(Levels, HoldGasTest, ::testing::ValuesIn(kAllLevels));

}  // namespace
}  // namespace driving_test
