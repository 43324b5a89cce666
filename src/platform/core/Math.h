/*
 * Defines vectors, a rotation and a color as plain values that are copied freely and own nothing.
 * Operators return new values, apart from the compound assignments, and much of the arithmetic is
 * constexpr so constants can be built at compile time. Angles are in degrees at the interface and
 * converted to radians for the trigonometry.
 */
#pragma once
// Small value types shared by every engine folder.
#include <cmath>

namespace pf {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares exactly, with no tolerance, so results of different calculations may differ in the
  // last bits.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, at z = 0; going back takes
  // `xy()`.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Undoes `scaled`; an axis of zero scale gives 0 (it has no inverse).
constexpr Vec3 unscaled(Vec3 a, Vec3 s) {
  return {s.x == 0 ? 0 : a.x / s.x, s.y == 0 ? 0 : a.y / s.y, s.z == 0 ? 0 : a.z / s.z};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// `t` is not clamped: 0 gives `a`, 1 gives `b`, and 1.5 goes half the distance past `b`.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Moves `from` toward `to` by at most `maxStep`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
// Lands exactly on `to` once the gap fits in one step: 0 toward 1 by 0.3 ends 0.9, then 1.
float moveTowards(float from, float to, float maxStep);

// Rotation as a unit quaternion; Euler angles in degrees, applied z, then x, then y.
struct Quat {
  // The default is the identity, which rotates nothing.
  float x = 0, y = 0, z = 0, w = 1;
  static Quat euler(Vec3 degrees);
  Vec3 toEuler() const;  // each angle in [0, 360)
  // In `a * b`, `b` is applied first and then `a`.
  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  // Negating the vector part inverts the rotation only at unit length; there is no division by the
  // norm.
  Quat inverse() const { return {-x, -y, -z, w}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha.
  static constexpr Color hex(unsigned rgb, float alpha = 1) {
    // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0; bits above the lowest 24 are
    // masked off.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};

}  // namespace pf
