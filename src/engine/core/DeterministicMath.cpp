#include "engine/core/DeterministicMath.h"

#include <bit>
#include <cstdint>

namespace detmath {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
// The bits of 2/pi after the point, for arguments too large for the short reduction.
constexpr std::uint32_t kTwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                            0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLn2Hi = 0x1.62e42fefa2000p-1;  // 40 bits: n * kLn2Hi is exact for |n| < 2^13
constexpr double kLn2Lo = 0x1.9ef35793c7673p-41;
constexpr double kLog2e = 0x1.71547652b82fep+0;
// atan(i/8), i = 0..8.
constexpr double kAtanEighths[] = {0.0,
                                   0x1.fd5ba9aac2f6ep-4,
                                   0x1.f5b75f92c80ddp-3,
                                   0x1.6f61941e4def1p-2,
                                   0x1.dac670561bb4fp-2,
                                   0x1.1e00babdefeb4p-1,
                                   0x1.4978fa3269ee1p-1,
                                   0x1.700a7c5784634p-1,
                                   0x1.921fb54442d18p-1};

std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

using detail::roundToInteger;

// 96 bits of 2/pi from bit `first` after the point (first >= 1), as hi (64) and lo (32).
void twoOverPiWindow(int first, std::uint64_t& hi, std::uint32_t& lo) {
  const int word = (first - 1) / 32, shift = (first - 1) % 32;
  auto at = [&](int i) -> std::uint64_t { return kTwoOverPiBits[word + i]; };
  const std::uint64_t w0 = (at(0) << 32 | at(1)), w1 = (at(2) << 32 | at(3));
  hi = shift ? (w0 << shift | w1 >> (64 - shift)) : w0;
  lo = static_cast<std::uint32_t>((shift ? (w1 << shift) : w1) >> 32);
}

// atan of t >= 0 in double: t against the nearest eighth c on [0, 1] (the rest through
// atan(t) = pi/2 - atan(1/t)), so the series runs on |u| <= 1/16 with
// atan(t) = atan(c) + atan((t - c) / (1 + t c)).
double atanPositive(double t) {
  const bool inverted = t > 1.0;
  if (inverted) t = 1.0 / t;
  const int i = static_cast<int>(t * 8.0 + 0.5);
  const double c = i * 0.125;
  const double u = (t - c) / (1.0 + t * c);
  const double z = u * u;
  const double a = kAtanEighths[i] +
                   (u + u * z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11))))));
  return inverted ? kHalfPi - a : a;
}

// e^x in double for |x| < 709: x = n ln2 + r, |r| <= ln2 / 2, and 2^n put into the exponent.
double expDouble(double x) {
  const double n = roundToInteger(x * kLog2e);
  const double r = (x - n * kLn2Hi) - n * kLn2Lo;
  const double p =
      1.0 + r * (1.0 + r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720 +
      r * (1.0 / 5040 + r * (1.0 / 40320 + r * (1.0 / 362880 + r * (1.0 / 3628800 + r * (1.0 / 39916800 +
      r * (1.0 / 479001600))))))))))));
  const std::int64_t exponent = static_cast<std::int64_t>(n) + 1023;
  return p * std::bit_cast<double>(static_cast<std::uint64_t>(exponent) << 52);
}

}  // namespace

detail::Reduced detail::reduceHuge(float x) {
  // |x| = m * 2^e with m a 24-bit integer and e >= 3. Bits of 2/pi before e - 1 only add
  // multiples of 4 to x * 2/pi, so the product of m with the 96 bits from there has the
  // point 94 bits up: the quadrant in the two bits above it, the fraction below.
  const std::uint32_t magnitude = bitsOf(x) & 0x7fffffffu;
  const int e = static_cast<int>(magnitude >> 23) - 150;
  const std::uint64_t m = (magnitude & 0x7fffffu) | 0x800000u;
  std::uint64_t hi;
  std::uint32_t lo;
  twoOverPiWindow(e - 1, hi, lo);
  const std::uint64_t p0 = m * lo, p1 = m * (hi & 0xffffffffu), p2 = m * (hi >> 32);
  const std::uint64_t low = p0 + (p1 << 32);
  const std::uint64_t high = p2 + (p1 >> 32) + (low < p0 ? 1 : 0);  // product bits 64..127
  int q = static_cast<int>((high >> 30) & 3);
  const std::uint64_t fraction = (high << 34) | (low >> 30);  // bits 30..93: 2^-1 down to 2^-64
  // The nearest multiple: a fraction of a half or more belongs to the next one.
  double r;
  if (fraction >> 63) {
    q = (q + 1) & 3;
    r = -static_cast<double>(~fraction + 1) * 0x1p-64;
  } else {
    r = static_cast<double>(fraction) * 0x1p-64;
  }
  r *= kHalfPi;
  if (bitsOf(x) >> 31) {
    r = -r;
    q = (4 - q) & 3;
  }
  return {r, q};
}

float atan2(float y, float x) {
  if (y != y || x != x) return x + y;  // NaN
  const bool yNegative = bitsOf(y) >> 31, xNegative = bitsOf(x) >> 31;
  const double ay = yNegative ? -static_cast<double>(y) : y, ax = xNegative ? -static_cast<double>(x) : x;
  const double infinity = std::bit_cast<double>(0x7ff0000000000000ull);
  double a;
  if (ay == 0.0) {
    a = xNegative ? kPi : 0.0;  // atan2(+-0, -0 or x < 0) = +-pi, atan2(+-0, +0 or x > 0) = +-0
  } else if (ax == infinity) {
    a = ay == infinity ? (xNegative ? 3 * kPi / 4 : kPi / 4) : (xNegative ? kPi : 0.0);
  } else if (ay == infinity || ax == 0.0) {
    a = kHalfPi;
  } else {
    // Both finite, so the quotient of two floats stays inside double's range.
    a = atanPositive(ay / ax);
    if (xNegative) a = kPi - a;
  }
  return static_cast<float>(yNegative ? -a : a);
}

float exp(float x) {
  if (x != x) return x;
  if (x > 89.0f) return std::bit_cast<float>(0x7f800000u);  // past FLT_MAX
  if (x < -104.0f) return 0.0f;                             // under half the least subnormal
  return static_cast<float>(expDouble(x));
}

float log(float x) {
  std::uint32_t bits = bitsOf(x);
  if (x != x) return x;
  if (bits >> 31) return x == 0.0f ? -std::bit_cast<float>(0x7f800000u) : (x - x) / (x - x);  // -0: -inf; x < 0: NaN
  if (bits == 0) return -std::bit_cast<float>(0x7f800000u);
  if (bits == 0x7f800000u) return x;
  // x = m * 2^e with m in [sqrt(1/2), sqrt(2)); a subnormal is scaled into the normal range first.
  int e = 0;
  if (bits < 0x00800000u) {
    bits = bitsOf(x * 0x1p23f);
    e = -23;
  }
  e += static_cast<int>(bits >> 23) - 127;
  std::uint32_t mantissa = (bits & 0x7fffffu) | 0x3f800000u;  // [1, 2)
  if (mantissa > 0x3fb504f3u) {  // past sqrt(2): halve it
    mantissa -= 0x00800000u;
    ++e;
  }
  const double f = static_cast<double>(std::bit_cast<float>(mantissa)) - 1.0;
  // log(1 + f) = 2 atanh(s) with s = f / (2 + f), |s| <= 0.172.
  const double s = f / (2.0 + f), z = s * s;
  const double l = 2.0 * s +
                   2.0 * s * z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11 + z * (1.0 / 13))))));
  return static_cast<float>(e * kLn2 + l);
}

}  // namespace detmath
