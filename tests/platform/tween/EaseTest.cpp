/*
 * Compares eased() with precomputed values for the curves in a table. Each row holds one curve's
 * expected results at quarter steps of progress, and one test walks all the rows. Two more tests
 * cover what the table can't show: the punch between those steps, and progress outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace pf;

namespace {

// One table row. The order of the values must match the progress values listed in the test that
// walks the table, since the two are paired by index alone.
struct Samples {
  Ease curve;
  const char* name;
  float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Computed with python3 (double precision) from Robert Penner's easing equations in their published
// form, with start 0, change 1 and duration 1: in-out written out piecewise, back with s = 1.70158
// (times 1.525 for in-out), elastic with amplitude 1 and period 0.3 (0.45 for in-out), expo with
// its exact ends. Spring is (sin(t pi (0.2 + 2.5 t^3)) (1 - t)^2.2 + t)(1 + 1.2 (1 - t)); punch is
// 2^(-10 t) sin(t 2 pi / 0.3), 0 at both ends.
const Samples kTable[] = {
    {Ease::Linear, "Linear", {0.0000000, 0.2500000, 0.5000000, 0.7500000, 1.0000000}},
    {Ease::Spring, "Spring", {0.0000000, 0.6633367, 1.0510158, 0.9863451, 1.0000000}},
    {Ease::Punch, "Punch", {0.0000000, -0.1530931, -0.0270633, 0.0000000, 0.0000000}},
    {Ease::InQuad, "InQuad", {0.0000000, 0.0625000, 0.2500000, 0.5625000, 1.0000000}},
    {Ease::OutQuad, "OutQuad", {0.0000000, 0.4375000, 0.7500000, 0.9375000, 1.0000000}},
    {Ease::InOutQuad, "InOutQuad", {0.0000000, 0.1250000, 0.5000000, 0.8750000, 1.0000000}},
    {Ease::InCubic, "InCubic", {0.0000000, 0.0156250, 0.1250000, 0.4218750, 1.0000000}},
    {Ease::OutCubic, "OutCubic", {0.0000000, 0.5781250, 0.8750000, 0.9843750, 1.0000000}},
    {Ease::InOutCubic, "InOutCubic", {0.0000000, 0.0625000, 0.5000000, 0.9375000, 1.0000000}},
    {Ease::InQuart, "InQuart", {0.0000000, 0.0039062, 0.0625000, 0.3164062, 1.0000000}},
    {Ease::OutQuart, "OutQuart", {0.0000000, 0.6835938, 0.9375000, 0.9960938, 1.0000000}},
    {Ease::InOutQuart, "InOutQuart", {0.0000000, 0.0312500, 0.5000000, 0.9687500, 1.0000000}},
    {Ease::InQuint, "InQuint", {0.0000000, 0.0009766, 0.0312500, 0.2373047, 1.0000000}},
    {Ease::OutQuint, "OutQuint", {0.0000000, 0.7626953, 0.9687500, 0.9990234, 1.0000000}},
    {Ease::InOutQuint, "InOutQuint", {0.0000000, 0.0156250, 0.5000000, 0.9843750, 1.0000000}},
    {Ease::InSine, "InSine", {0.0000000, 0.0761205, 0.2928932, 0.6173166, 1.0000000}},
    {Ease::OutSine, "OutSine", {0.0000000, 0.3826834, 0.7071068, 0.9238795, 1.0000000}},
    {Ease::InOutSine, "InOutSine", {0.0000000, 0.1464466, 0.5000000, 0.8535534, 1.0000000}},
    {Ease::InExpo, "InExpo", {0.0000000, 0.0055243, 0.0312500, 0.1767767, 1.0000000}},
    {Ease::OutExpo, "OutExpo", {0.0000000, 0.8232233, 0.9687500, 0.9944757, 1.0000000}},
    {Ease::InOutExpo, "InOutExpo", {0.0000000, 0.0156250, 0.5000000, 0.9843750, 1.0000000}},
    {Ease::InCirc, "InCirc", {0.0000000, 0.0317542, 0.1339746, 0.3385622, 1.0000000}},
    {Ease::OutCirc, "OutCirc", {0.0000000, 0.6614378, 0.8660254, 0.9682458, 1.0000000}},
    {Ease::InOutCirc, "InOutCirc", {0.0000000, 0.0669873, 0.5000000, 0.9330127, 1.0000000}},
    {Ease::InBounce, "InBounce", {0.0000000, 0.0273438, 0.2343750, 0.5273438, 1.0000000}},
    {Ease::OutBounce, "OutBounce", {0.0000000, 0.4726562, 0.7656250, 0.9726562, 1.0000000}},
    {Ease::InOutBounce, "InOutBounce", {0.0000000, 0.1171875, 0.5000000, 0.8828125, 1.0000000}},
    {Ease::InBack, "InBack", {0.0000000, -0.0641366, -0.0876975, 0.1825903, 1.0000000}},
    {Ease::OutBack, "OutBack", {0.0000000, 0.8174097, 1.0876975, 1.0641366, 1.0000000}},
    {Ease::InOutBack, "InOutBack", {0.0000000, -0.0996818, 0.5000000, 1.0996818, 1.0000000}},
    {Ease::InElastic, "InElastic", {0.0000000, -0.0055243, -0.0156250, 0.0883883, 1.0000000}},
    {Ease::OutElastic, "OutElastic", {0.0000000, 0.9116117, 1.0156250, 1.0055243, 1.0000000}},
    {Ease::InOutElastic, "InOutElastic", {0.0000000, 0.0119694, 0.5000000, 0.9880306, 1.0000000}},
};

// The tolerance covers single precision, where neighbouring values near 1 lie about 1e-7 apart,
// and the table's rounding to seven decimals. As a check by hand, InOutQuad at 0.25 is 2 x 0.25 x
// 0.25 = 0.125.
TEST(Ease, EveryCurveMatchesTheStandardEquations) {
  for (const Samples& s : kTable) {
    // Quarters are exact in binary floating point, so the inputs add no error of their own.
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(eased(s.curve, ts[i]), s.at[i], 2e-6) << s.name << " at t = " << ts[i];
  }
}

TEST(Ease, PunchSwingsBetweenItsSamplePoints) {
  // Same source as the table; at t = 0.75 the punch crosses zero, so look between the samples too.
  EXPECT_NEAR(eased(Ease::Punch, 0.05f), 0.6123724f, 2e-6);
  // Worked through: 2^(-10 x 0.1) = 0.5, and the sine of a third of its 0.3 period, 120 degrees,
  // is 0.8660254, which makes 0.4330127.
  EXPECT_NEAR(eased(Ease::Punch, 0.1f), 0.4330127f, 2e-6);
  // Two thirds of a period, 240 degrees, puts the swing on the negative side: 0.25 x -0.8660254.
  EXPECT_NEAR(eased(Ease::Punch, 0.2f), -0.2165064f, 2e-6);
  EXPECT_NEAR(eased(Ease::Punch, 0.4f), 0.0541266f, 2e-6);
}

TEST(Ease, ProgressOutsideZeroToOneIsClamped) {
  // Both curves would betray a missing clamp. The InOutBack equation carried on to -0.5 gives
  // about -3.09.
  EXPECT_EQ(eased(Ease::InOutBack, -0.5f), 0.0f);
  // The OutElastic equation at 1.5 gives 1 - 2^(-15), about 0.99997, which is why the comparison
  // is exact.
  EXPECT_EQ(eased(Ease::OutElastic, 1.5f), 1.0f);
}

}  // namespace
