// The engine's maths gives these bits on every compiler, processor and C library: each is
// the float nearest the exact value (worked out to 300 bits apart from this code), chosen
// where reductions and roundings go wrong first: near multiples of pi/2, huge arguments,
// subnormals, the edges of exp's range.
#include "engine/core/DeterministicMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "box2d/b2_body.h"
#include "box2d/b2_world.h"

namespace {

// Arguments and results travel as raw IEEE 754 bits, so no decimal literal has to be parsed and
// rounded on the way in.
float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
// Comparing bits is stricter than comparing floats: == would take -0 for +0 and would never match
// a NaN to itself.
std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

// Both fields are bit patterns of floats, not integer values: 0x3f800000 stands for 1.0.
struct Case {
  std::uint32_t argument, expected;
};

// Takes any one-argument function, so the sine, cosine, exponential and logarithm tables share one
// check. A mismatch doesn't stop the loop, so one run reports each wrong entry.
void expectBits(const char* name, float (*f)(float), std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // Hexfloat prints the argument exactly, so a failing case can be reproduced from the message.
    SCOPED_TRACE(testing::Message() << name << "(" << std::hexfloat << fromBits(c.argument) << ")");
    // The expectation itself prints both numbers in decimal; the bits obtained are added in hex to
    // compare with the table.
    EXPECT_EQ(bitsOf(f(fromBits(c.argument))), c.expected) << std::hex << bitsOf(f(fromBits(c.argument)));
  }
}

TEST(DeterministicMath, GivesTheNearestFloatForEachArgumentOfTheTable) {
  // The float nearest pi, 0x40490fdb, lies about 8.7e-8 above pi, so its sine is that small error
  // negated, 0xb3bbbd2e. A reduction that carries too few digits of pi loses exactly this result.
  // Tiny arguments, down to the subnormal 0x80000001, come back as themselves.
  expectBits("sin", detmath::sin, {
      {0x3f000000, 0x3ef57744},
      {0xbf000000, 0xbef57744},
      {0x3f800000, 0x3f576aa4},
      {0x3fc90fdb, 0x3f800000},
      {0x40490fdb, 0xb3bbbd2e},
      {0x40c90fdb, 0x343bbd2e},
      {0x42c80000, 0xbf01a12e},
      {0xc47a2000, 0xbf7eca46},
      {0x4640e6b6, 0xbf344b08},
      {0x1e3ce508, 0x1e3ce508},
      {0x80000001, 0x80000001},
      {0x4be4e1c0, 0x3f76d13e},
      {0x64078678, 0xbf3becc4},
      {0xf149f2ca, 0x3f4a89b0},
      {0x7f7fffff, 0xbf0599b3},
  });
  // At the float nearest pi/2 the cosine is about -4.4e-8, not zero, while at the one nearest pi
  // it rounds to exactly -1.
  expectBits("cos", detmath::cos, {
      {0x3f000000, 0x3f60a940},
      {0x3f800000, 0x3f0a5140},
      {0x3fc90fdb, 0xb33bbd2e},
      {0x40490fdb, 0xbf800000},
      {0xc0000000, 0xbed51133},
      {0x42510000, 0xbecdd57b},
      {0x1e3ce508, 0x3f800000},
      {0x49742400, 0x3f6fcefd},
      {0x64078678, 0x3f2dd6f7},
      {0x7f7fffff, 0x3f5a5f96},
  });
  // 0x42b17217 lands just below the largest float. Towards the other end results turn subnormal:
  // -100 gives 27 units of the smallest subnormal, and -103.5 still rounds up to one unit.
  expectBits("exp", detmath::exp, {
      {0x3f000000, 0x3fd3094c},
      {0xbf000000, 0x3f1b4598},
      {0x3f800000, 0x402df854},
      {0x41200000, 0x46ac14ee},
      {0xc1200000, 0x383e6bce},
      {0x42b17217, 0x7f7fff84},
      {0xc2ae0000, 0x00b33687},
      {0xc2c80000, 0x0000001b},
      {0xc2cf0000, 0x00000001},
      {0x322bcc77, 0x3f800000},
      {0x3f317218, 0x40000000},
  });
  // Next to 1 the logarithm is nearly the distance from 1: 1 - 2^-24 gives -2^-24, and 1 + 2^-23
  // gives the float one step below 2^-23.
  expectBits("log", detmath::log, {
      {0x3f000000, 0xbf317218},
      {0x40000000, 0x3f317218},
      {0x41200000, 0x40135d8e},
      {0x3f7fffff, 0xb3800000},
      {0x3f800001, 0x33ffffff},
      {0x2edbe6ff, 0xc1b834f1},
      {0x00000001, 0xc2ce8ed0},
      {0x7f7fffff, 0x42b17218},
      {0x42f6e979, 0x409a1bba},
  });
  // y comes before x, as in the call. The signs of both pick the quadrant: (1, 1) gives pi/4, (1,
  // -1) gives 3pi/4 and (-1, -1) gives -3pi/4.
  const struct {
    std::uint32_t y, x, expected;
  } atan2Cases[] = {
      {0x3f800000, 0x3f800000, 0x3f490fdb},
      {0x3f800000, 0xbf800000, 0x4016cbe4},
      {0xbf800000, 0xbf800000, 0xc016cbe4},
      {0xbf000000, 0x40000000, 0xbe7adbb0},
      {0x40400000, 0x0da24260, 0x3fc90fdb},
      {0x0da24260, 0xc0400000, 0x40490fdb},
      {0x40200000, 0x40e80000, 0x3eaa03b3},
      {0xc2c80000, 0x3e000000, 0xbfc8e6e5},
      {0x3f400000, 0xbd800000, 0x3fd3b43a},
  };
  for (const auto& c : atan2Cases) {
    SCOPED_TRACE(testing::Message() << "atan2(" << std::hexfloat << fromBits(c.y) << ", " << fromBits(c.x) << ")");
    EXPECT_EQ(bitsOf(detmath::atan2(fromBits(c.y), fromBits(c.x))), c.expected);
  }
}

// sincos is sin and cos from one reduction, bit for bit.
TEST(DeterministicMath, SincosGivesTheBitsOfSinAndCos) {
  // The arguments fall in different quarter turns, and some need a long reduction, so a swapped
  // pair or a wrong sign would show.
  for (float x : {0.0f, 0.7f, -2.5f, 1.5707964f, 4.712389f, 1e4f, -3e7f, 1e22f}) {
    float s, c;
    detmath::sincos(x, &s, &c);
    EXPECT_EQ(bitsOf(s), bitsOf(detmath::sin(x))) << x;
    EXPECT_EQ(bitsOf(c), bitsOf(detmath::cos(x))) << x;
  }
}

// Zeros keep their sign, infinities and NaN give what the C library's rules say.
TEST(DeterministicMath, SpecialValuesFollowTheCLibrarysRules) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Or-ing negativeZero into a pattern sets its sign bit, so pi | negativeZero is -pi.
  const std::uint32_t negativeZero = 0x80000000u, pi = 0x40490fdbu, halfPi = 0x3fc90fdbu;
  EXPECT_EQ(bitsOf(detmath::sin(-0.0f)), negativeZero);
  EXPECT_EQ(bitsOf(detmath::cos(-0.0f)), bitsOf(1.0f));
  for (float x : {inf, -inf, nan}) {
    // A NaN is tested by kind, leaving its sign and payload bits open.
    EXPECT_TRUE(std::isnan(detmath::sin(x))) << x;
    EXPECT_TRUE(std::isnan(detmath::cos(x))) << x;
  }
  EXPECT_EQ(detmath::exp(inf), inf);
  EXPECT_EQ(bitsOf(detmath::exp(-inf)), 0u);
  // The largest float is about e^88.72, so 88.8 already overflows to infinity.
  EXPECT_EQ(detmath::exp(88.8f), inf);
  // e^-104 is less than half the smallest subnormal, so it rounds to +0, whereas -103.5 in the
  // table above does not.
  EXPECT_EQ(bitsOf(detmath::exp(-104.0f)), 0u);
  EXPECT_EQ(bitsOf(detmath::exp(-0.0f)), bitsOf(1.0f));
  EXPECT_TRUE(std::isnan(detmath::exp(nan)));
  EXPECT_EQ(detmath::log(0.0f), -inf);
  EXPECT_EQ(detmath::log(-0.0f), -inf);
  EXPECT_EQ(bitsOf(detmath::log(1.0f)), 0u);
  EXPECT_EQ(detmath::log(inf), inf);
  for (float x : {-1.0f, -inf, nan}) EXPECT_TRUE(std::isnan(detmath::log(x))) << x;
  // The sign of a zero x matters: (0, +0) gives 0 but (0, -0) gives pi. Two infinities count as
  // equal lengths, so (inf, inf) gives pi/4.
  const struct {
    float y, x;
    std::uint32_t expected;
  } atan2Cases[] = {
      {0.0f, 1.0f, 0u},           {-0.0f, 1.0f, negativeZero},    {0.0f, -0.0f, pi},
      {-0.0f, -1.0f, pi | negativeZero}, {0.0f, 0.0f, 0u},        {2.0f, 0.0f, halfPi},
      {-2.0f, -0.0f, halfPi | negativeZero}, {1.0f, inf, 0u},     {1.0f, -inf, pi},
      {inf, 3.0f, halfPi},        {inf, inf, 0x3f490fdbu},         {-inf, -inf, 0xc016cbe4u},
  };
  for (const auto& c : atan2Cases)
    EXPECT_EQ(bitsOf(detmath::atan2(c.y, c.x)), c.expected) << c.y << ", " << c.x;
  EXPECT_TRUE(std::isnan(detmath::atan2(nan, 1.0f)));
  EXPECT_TRUE(std::isnan(detmath::atan2(1.0f, nan)));
}

// Box2D's rotations, in its headers and in its own compiled code, come from these
// functions: at this angle this machine's C library gives another cosine.
TEST(DeterministicMath, Box2DsRotationsUseThem) {
  // A hexadecimal literal names this float exactly.
  const float angle = 0x1.373198p+0f;
  const b2Rot rotation(angle);
  EXPECT_EQ(bitsOf(rotation.s), bitsOf(detmath::sin(angle)));
  EXPECT_EQ(bitsOf(rotation.c), bitsOf(detmath::cos(angle)));
  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  // The constructor above is inline in Box2D's header, while SetTransform is compiled into the
  // library; checking both catches a build where only one of them uses these functions. The
  // transform is set at once, so the world needs no step.
  body->SetTransform(b2Vec2(1, 2), angle);
  EXPECT_EQ(bitsOf(body->GetTransform().q.s), bitsOf(detmath::sin(angle)));
  EXPECT_EQ(bitsOf(body->GetTransform().q.c), bitsOf(detmath::cos(angle)));
  EXPECT_EQ(bitsOf(b2Atan2(0.25f, 1.25f)), bitsOf(detmath::atan2(0.25f, 1.25f)));
}

}  // namespace
