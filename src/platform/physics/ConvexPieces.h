#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace pf {

// Splits a simple polygon outline into convex pieces that Box2D accepts: at least 3 and at most 8
// corners, counter-clockwise, with area and no corners closer than its tolerance. An outline with
// no area gives none; one that crosses itself gives the pieces found before the crossing.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline);

}  // namespace pf
