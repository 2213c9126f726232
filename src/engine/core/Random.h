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
    // Makes n draws unseen, a draw at a time (about 12 ns each); gives up between pieces of
    // a million once stopped() says so, and then returns false.
    bool skip(std::uint64_t n, bool (*stopped)() = nullptr) {
      constexpr std::uint64_t kPiece = 1u << 20;
      while (n > 0) {
        if (stopped && stopped()) return false;
        const std::uint64_t piece = n < kPiece ? n : kPiece;
        generator_.discard(piece);
        draws_ += piece;
        n -= piece;
      }
      return true;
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
  // False when stopped() ended the skip early (see Engine::skip).
  static bool seedAndSkip(std::uint64_t seed, std::uint64_t draws, bool (*stopped)() = nullptr);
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
