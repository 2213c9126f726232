#pragma once
// The one seedable random source. Integer ranges exclude the upper bound,
// float ranges include both ends.
#include <cstdint>
#include <random>

class Random {
 public:
  static void seed(std::uint64_t seed);
  // [minInclusive, maxExclusive); returns min when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // [min, max], both ends reachable.
  static float range(float minInclusive, float maxInclusive);
  // [0, 1]
  static float value();
  static std::mt19937_64& engine();
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundToInt(float value);
