#pragma once
// The simulation's transcendental functions, the same bits on every compiler, processor and
// C library: only sqrt and the four basic operations are rounded alike everywhere, so these
// are built from them alone, in double inside and rounded once to float at the end (built
// with -ffp-contract=off, like the rest, so no step is fused on one processor and not on
// another). Box2D's calls come here too (cmake/Box2DFromSource.cmake). Drawing and sound
// may keep the C library's; anything a fight's course depends on calls these.
//
// Errors against the exact value stay under 0.501 ulp (bench/MathAccuracy.cpp measures them);
// the special values (zeros, infinities, NaN) follow the C library's rules. Sine and cosine
// are here whole, so that Box2D's many rotations inline them as they did the C library's.
#include <bit>
#include <cstdint>

namespace detmath {

float atan2(float y, float x);
float exp(float x);
float log(float x);

namespace detail {
// Round to the nearest integer, ties to even, for |v| < 2^51: adding and taking away 1.5 * 2^52
// leaves the integer part in the default rounding mode, the same on every processor.
inline double roundToInteger(double v) {
  constexpr double kShifter = 0x1.8p52;
  return (v + kShifter) - kShifter;  // not folded away: that needs -ffast-math's reassociation
}

// x less the nearest multiple of pi/2 and that multiple's count mod 4, for |x| >= 2^26
// (DeterministicMath.cpp: through the bits of 2/pi).
struct Reduced {
  double r;
  int quadrant;
};
[[gnu::const]] Reduced reduceHuge(float x);

// sin r = r + r^3 P(r^2) and cos r = 1 + r^2 Q(r^2) on [-pi/4, pi/4]: P and Q are the
// Chebyshev fits of those quotients over [0, (pi/4)^2], within 2^-35 (sin) and 2^-42 (cos) of
// the value, far below a float's half ulp.
inline constexpr double kSin[] = {-0x1.555555545e0acp-3, 0x1.11110def2e1c9p-7, -0x1.a013a793b98cep-13,
                                  0x1.6dbe0838a06e9p-19};
inline constexpr double kCos[] = {-0x1.fffffffffe697p-2, 0x1.555555514f774p-5, -0x1.6c16bae5ef6d4p-10,
                                  0x1.a01298d866458p-16, -0x1.2474e1a97d143p-22};
// pi/2 in three parts, the first two short enough that k times them is exact for every k
// below 2^26.
inline constexpr double kHalfPi1 = 0x1.921fb54000000p+0, kHalfPi2 = 0x1.10b4610000000p-30,
                        kHalfPi3 = 0x1.a62633145c06ep-58, kTwoOverPi = 0x1.45f306dc9c883p-1;

struct SinCos {
  float s, c;
};
// sin x and cos x, rounded to float: on [-pi/4, pi/4] the fits above; elsewhere x less the
// nearest multiple k of pi/2, the quadrant choosing sign and function.
inline SinCos sinCos(float x) {
  const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (magnitude < 0x39800000u) return {x, 1.0f};  // |x| < 2^-12: sin x within half an ulp of x
                                                  // (a zero keeps its sign), cos x of 1
  if (magnitude >= 0x7f800000u) return {x - x, x - x};  // infinite or NaN
  double r = x;
  int q = 0;
  if (magnitude > 0x3f490fdbu) {  // past pi/4
    if (magnitude < 0x4c800000u) {
      const double k = roundToInteger(r * kTwoOverPi);
      q = static_cast<int>(static_cast<std::int64_t>(k));
      r = ((r - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    } else {
      const Reduced reduced = reduceHuge(x);
      r = reduced.r;
      q = reduced.quadrant;
    }
  }
  const double z = r * r;
  double s = r + r * z * (kSin[0] + z * (kSin[1] + z * (kSin[2] + z * kSin[3])));
  double c = 1.0 + z * (kCos[0] + z * (kCos[1] + z * (kCos[2] + z * (kCos[3] + z * kCos[4]))));
  if (q & 1) {  // a quarter turn on: (sin, cos) becomes (cos, -sin)
    const double t = s;
    s = c;
    c = -t;
  }
  if (q & 2) {  // half a turn on: both change sign
    s = -s;
    c = -c;
  }
  return {static_cast<float>(s), static_cast<float>(c)};
}
}  // namespace detail

inline float sin(float x) { return detail::sinCos(x).s; }
inline float cos(float x) { return detail::sinCos(x).c; }
inline void sincos(float x, float* s, float* c) {
  const detail::SinCos v = detail::sinCos(x);
  *s = v.s;
  *c = v.c;
}

}  // namespace detmath
