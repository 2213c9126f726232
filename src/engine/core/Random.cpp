#include "engine/core/Random.h"

#include <cmath>
#include <cstdint>
#include <utility>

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

namespace {
// An unbiased draw in [0, n), n >= 1, by multiplying and rejecting the few draws that would
// favour some values. The standard fixes the generator's output but not the algorithms of
// its distributions, and the phone's C++ library draws differently from ours: these give
// the same numbers on every one.
std::uint64_t below(std::uint64_t n) {
  unsigned __int128 product = static_cast<unsigned __int128>(generator()()) * n;
  std::uint64_t low = static_cast<std::uint64_t>(product);
  if (low < n) {
    const std::uint64_t threshold = (0 - n) % n;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(generator()()) * n;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}
}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // 2^24 + 1 evenly spaced values over the closed interval, so both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  const float t = static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
