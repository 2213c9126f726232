#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// A seed's draws are the same numbers on every build, whatever its C++ library: recorded
// fights and network matches replay them. The expected values are this source's own,
// taken once; a build that draws differently parts from every tape.
TEST(RandomTest, ASeedDrawsTheSameNumbersOnEveryBuild) {
  Random::seed(7);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::range(0, 100));
  ints.push_back(Random::range(-3, 4));
  ints.push_back(Random::range(0, 2));
  std::vector<std::uint32_t> floats;
  for (int i = 0; i < 3; ++i) floats.push_back(std::bit_cast<std::uint32_t>(Random::range(-1.5f, 2.5f)));
  EXPECT_EQ(ints, (std::vector<int>{75, 94, 11, 89, 14, 5, 2, 1}));
  EXPECT_EQ(floats, (std::vector<std::uint32_t>{3203487520u, 1068470614u, 1069740292u}));
  EXPECT_EQ(Random::draws(), 11u) << "one draw each, so a tape's count of draws places the source";
}

TEST(RandomTest, RangesKeepToTheirEnds) {
  Random::seed(3);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    low = low || v == -2;
    high = high || v == 2;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(Random::range(5, 1), 5);
  const int wide = Random::range(-2147483647 - 1, 2147483647);
  EXPECT_LT(wide, 2147483647);
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::range(1.0f, -1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

}  // namespace
