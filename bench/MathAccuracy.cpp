// How far engine/core/DeterministicMath lies from the exact values and from this C library's
// float functions, over a dense sweep: every `stride`-th float bit pattern of both signs (all
// of them with stride 1) for the one-argument functions, and `pairs` random pairs of floats
// (every exponent alike likely) for atan2. The exact value is the C library's double
// function of the same argument, whose own error is far below a float's ulp.
//   build/math_accuracy [stride=17] [pairs=20000000]
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "engine/core/DeterministicMath.h"

namespace {

// The error of `got` against the exact value `exact`, in ulps of the float nearest `exact`.
double ulpError(float got, double exact) {
  if (std::isnan(exact) || std::isnan(got)) return std::isnan(exact) == std::isnan(got) ? 0 : INFINITY;
  if (std::isinf(static_cast<float>(exact)) || std::isinf(got))
    return static_cast<float>(exact) == got ? 0 : INFINITY;
  int e;
  std::frexp(exact, &e);
  const double ulp = std::ldexp(1.0, std::max(e - 24, -149));
  return std::fabs(static_cast<double>(got) - exact) / ulp;
}

struct Tally {
  std::string name;
  uint64_t samples = 0, differFromLibrary = 0;
  double worst = 0, worstLibrary = 0, worstAgainstLibrary = 0;
  float worstAt = 0, worstAtY = 0;
  void add(float ours, float library, double exact, float x, float y = 0) {
    ++samples;
    const double err = ulpError(ours, exact);
    if (err > worst) worst = err, worstAt = x, worstAtY = y;
    worstLibrary = std::max(worstLibrary, ulpError(library, exact));
    if (std::bit_cast<uint32_t>(ours) != std::bit_cast<uint32_t>(library) && !(std::isnan(ours) && std::isnan(library))) {
      ++differFromLibrary;
      worstAgainstLibrary = std::max(worstAgainstLibrary, ulpError(ours, library));
    }
  }
  void print(bool twoArguments) const {
    char at[80];
    if (twoArguments)
      std::snprintf(at, sizeof at, "%a, %a", worstAt, worstAtY);
    else
      std::snprintf(at, sizeof at, "%a", worstAt);
    std::printf("%-7s %12" PRIu64 "  worst %.6f ulp at %s  (C library %.6f)  differs from the C library's float in %.4f%% (at most %.0f ulp)\n",
                name.c_str(), samples, worst, at, worstLibrary, 100.0 * differFromLibrary / samples, worstAgainstLibrary);
  }
};

void sweep(const char* name, float (*ours)(float), float (*library)(float), double (*exact)(double), uint32_t stride) {
  Tally t{name};
  for (uint64_t bits = 0; bits < 0x100000000ull; bits += stride) {
    const float x = std::bit_cast<float>(static_cast<uint32_t>(bits));
    t.add(ours(x), library(x), exact(x), x);
  }
  t.print(false);
}

float librarySinf(float x) { return ::sinf(x); }
float libraryCosf(float x) { return ::cosf(x); }
float libraryExpf(float x) { return ::expf(x); }
float libraryLogf(float x) { return ::logf(x); }
double exactSin(double x) { return std::sin(x); }
double exactCos(double x) { return std::cos(x); }
double exactExp(double x) { return std::exp(x); }
double exactLog(double x) { return std::log(x); }
float sincosSine(float x) { float s, c; detmath::sincos(x, &s, &c); return s; }
float sincosCosine(float x) { float s, c; detmath::sincos(x, &s, &c); return c; }

}  // namespace

int main(int argc, char** argv) {
  const uint32_t stride = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 17;
  const uint64_t pairs = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20000000;
  if (stride == 0) return 2;
  sweep("sin", detmath::sin, librarySinf, exactSin, stride);
  sweep("cos", detmath::cos, libraryCosf, exactCos, stride);
  sweep("sincos", sincosSine, librarySinf, exactSin, stride);
  sweep("sincos", sincosCosine, libraryCosf, exactCos, stride);
  sweep("exp", detmath::exp, libraryExpf, exactExp, stride);
  sweep("log", detmath::log, libraryLogf, exactLog, stride);
  // atan2 over random finite pairs, and over pairs of small ordinary values where the
  // simulation's directions lie.
  std::mt19937_64 random(1);
  Tally wide{"atan2"}, near{"atan2"};
  for (uint64_t i = 0; i < pairs; ++i) {
    const uint64_t r = random();
    float y = std::bit_cast<float>(static_cast<uint32_t>(r)), x = std::bit_cast<float>(static_cast<uint32_t>(r >> 32));
    if (!std::isnan(x) && !std::isnan(y)) wide.add(detmath::atan2(y, x), ::atan2f(y, x), std::atan2(double(y), double(x)), y, x);
    std::uniform_real_distribution<float> span(-100.0f, 100.0f);
    y = span(random), x = span(random);
    near.add(detmath::atan2(y, x), ::atan2f(y, x), std::atan2(double(y), double(x)), y, x);
  }
  wide.print(true);
  near.print(true);
  return 0;
}
