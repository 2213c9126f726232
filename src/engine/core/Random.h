#pragma once
// The one seedable random source. Integer ranges exclude the upper bound,
// float ranges include both ends.
#include <cstdint>
#include <random>

class Random {
 public:
  // The generator, counting its draws, so that its state is a seed and a count.
  class Engine {
   public:
    using result_type = std::mt19937_64::result_type;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() {
      ++draws_;
      return generator_();
    }
    void seed(std::uint64_t s) {
      generator_.seed(s);
      seed_ = s;
      draws_ = 0;
    }
    std::uint64_t seedUsed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }
    void skip(std::uint64_t n) {
      generator_.discard(n);
      draws_ += n;
    }

   private:
    std::mt19937_64 generator_{12345};
    std::uint64_t seed_ = 12345;
    std::uint64_t draws_ = 0;
  };

  static void seed(std::uint64_t seed);
  // The last seed and the draws made since: seeding with it and skipping that many
  // draws puts the source back where it is now.
  static std::uint64_t seedUsed();
  static std::uint64_t draws();
  static void seedAndSkip(std::uint64_t seed, std::uint64_t draws);
  // [minInclusive, maxExclusive); returns min when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // [min, max], both ends reachable.
  static float range(float minInclusive, float maxInclusive);
  // [0, 1]
  static float value();
  static Engine& engine();
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundToInt(float value);
