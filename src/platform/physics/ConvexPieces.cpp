/*
 * Turns an outline into convex pieces small enough for Box2D. The corners are checked to be
 * finite, simplified and put in counter-clockwise order; a convex outline of up to eight corners
 * stays whole, and others are cut into triangles by ear clipping. Each piece is simplified and
 * measured again before it is kept, because cutting can leave slivers.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

constexpr float kMinEdge = 0.005f;   // Box2D's linear slop: closer corners are welded
constexpr float kMinArea = 1e-5f;
constexpr size_t kMaxCorners = 8;

// Twice the signed area of the triangle, positive for a left turn: (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Drops corners that are too close to the previous one or lie on the line through their neighbours.
void simplify(std::vector<Vec2>& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
      // After an erase the following corner slides into place i and is skipped, so passes repeat
      // until one drops nothing.
      if ((cur - prev).length() < kMinEdge || std::fabs(cross(prev, cur, next)) < kMinArea) {
        p.erase(p.begin() + long(i));
        changed = true;
      }
    }
  }
}

bool isConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

bool inside(Vec2 q, Vec2 a, Vec2 b, Vec2 c) { return cross(a, b, q) > 0 && cross(b, c, q) > 0 && cross(c, a, q) > 0; }

bool isEar(const std::vector<Vec2>& p, size_t i) {
  size_t n = p.size();
  Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
  if (cross(a, b, c) <= 0) return false;
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    if (inside(p[j], a, b, c)) return false;
  }
  return true;
}

void keepIfValid(std::vector<Vec2> piece, std::vector<std::vector<Vec2>>& out) {
  simplify(piece);
  if (piece.size() >= 3 && signedArea(piece) > kMinArea) out.push_back(std::move(piece));
}

}  // namespace

std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> out;
  if (!std::all_of(p.begin(), p.end(), finite)) return out;
  simplify(p);
  if (p.size() < 3 || std::fabs(signedArea(p)) < kMinArea) return out;
  // isEar and the area test in keepIfValid both count on counter-clockwise order.
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= kMaxCorners && isConvex(p)) {
    keepIfValid(std::move(p), out);
    return out;
  }
  // Ear clipping: cut off one convex corner at a time.
  while (p.size() > 3) {
    size_t ear = p.size();
    for (size_t i = 0; i < p.size() && ear == p.size(); ++i)
      if (isEar(p, i)) ear = i;
    if (ear == p.size()) return out;  // crosses itself
    size_t n = p.size();
    keepIfValid({p[(ear + n - 1) % n], p[ear], p[(ear + 1) % n]}, out);
    // Each cut removes one corner, so n corners give at most n - 2 triangles: 6 corners take 3
    // cuts and leave a fourth triangle.
    p.erase(p.begin() + long(ear));
  }
  keepIfValid(std::move(p), out);
  return out;
}

}  // namespace pf
