#pragma once
// Small value types shared by the whole engine: vectors, colours, angles. Their turns use
// the engine's own sine and cosine, which give the same bits on every processor: a fight's
// bodies and pieces are placed through them.
#include <algorithm>
#include <cmath>

#include "engine/core/DeterministicMath.h"

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  // Unit vector, or zero for vectors shorter than 1e-5.
  Vector2 normalized() const {
    float l = length();
    return l > 1e-5f ? Vector2{x / l, y / l} : Vector2{};
  }
  static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  // Rotates by degrees counter-clockwise.
  Vector2 rotated(float degrees) const {
    float r = degrees * kDegToRad, c, s;
    detmath::sincos(r, &s, &c);
    return {x * c - y * s, x * s + y * c};
  }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z as 0.
  // Transform::setPosition given one therefore moves the object to world z 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const {
    float l = length();
    return l > 1e-5f ? Vector3{x / l, y / l, z / l} : Vector3{};
  }
  // Includes z; for the distance in the plane, take xy() of both points first.
  static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
  static Vector3 lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
};

struct Color {
  // A default colour is opaque white.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Componentwise blend, t clamped to 0..1.
  static Color lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
  static Color hex(unsigned rgb, float a = 1) {
    // 0xFF8000 splits into 255, 128 and 0, giving about (1, 0.502, 0). Bits above the low 24 are
    // ignored, so alpha comes only from the second argument.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Black at alpha 0, so a lerp from here to white is half grey midway. To fade only the opacity,
  // start from the target's withAlpha(0).
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Wraps an angle in degrees into (-180, 180].
inline float wrapDegrees(float degrees) {
  if (degrees > -180.0f && degrees <= 180.0f) return degrees;  // what the rest gives for these
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, and -540 becomes -180 and then 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// The z component of the quaternion for a rotation about z by the given degrees.
inline float quaternionZ(float degrees) { return detmath::sin(degrees * kDegToRad * 0.5f); }
