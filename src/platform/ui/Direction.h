#pragma once
// The direction in which a slider's or scroll bar's value grows along its rectangle.
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pf {

enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool isVertical(Direction d) { return d == Direction::BottomToTop || d == Direction::TopToBottom; }
inline bool isReversed(Direction d) { return d == Direction::RightToLeft || d == Direction::TopToBottom; }

// Where local point `p` lies along `rect` in direction `d`: 0 at the start, 1 at the end, unclamped.
float fractionAlong(const RectTransform& rect, Direction d, Vec2 p);
// The local point at fraction `t` along `rect` in direction `d`, on the rectangle's centre line.
Vec2 pointAlong(const RectTransform& rect, Direction d, float t);
// The rectangle's length in direction `d`.
float lengthAlong(const RectTransform& rect, Direction d);
// Moves `element` so that the centre of its rectangle lands on `track`'s local point `p`.
void placeCentreAt(const RectTransform& track, Vec2 p, GameObject& element);
// Sets the length of `element`'s rectangle in direction `d`.
void setLengthAlong(GameObject& element, Direction d, float length);

}  // namespace pf
