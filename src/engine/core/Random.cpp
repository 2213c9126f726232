#include "engine/core/Random.h"

#include <cmath>

namespace {
Random::Engine& generator() {
  static Random::Engine g;
  return g;
}
}  // namespace

void Random::seed(std::uint64_t s) { generator().seed(s); }
Random::Engine& Random::engine() { return generator(); }
std::uint64_t Random::seedUsed() { return generator().seedUsed(); }
std::uint64_t Random::draws() { return generator().draws(); }
bool Random::seedAndSkip(std::uint64_t s, std::uint64_t n, bool (*stopped)()) {
  generator().seed(s);
  return generator().skip(n, stopped);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // 2^24 evenly spaced values over the closed interval, so both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  float t = static_cast<float>(d(generator())) / static_cast<float>(kSteps);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
