#include "gaussianWeights.h"

#include "mathUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr double LOG2E = 1.4426950408889634;
// ln 2 in two parts, the first with trailing zero bits, so that k * LN2_HIGH is exact.
constexpr double LN2_HIGH = 6.93147180369123816490e-01;
constexpr double LN2_LOW = 1.90821492927058770002e-10;
// 1.5 * 2^52: added to a number below 2^51 in magnitude, it rounds it to a whole number held in
// the low bits of the sum.
constexpr double ROUNDING_SHIFT = 6755399441055744.0;
// Keeps 2^k a normal number.
constexpr double LOWEST_EXPONENT = -700.0;

// e^x for x in [-700, 0] as 2^k * e^r with |r| <= ln 2 / 2, e^r by its Taylor series to r^13
// (the rest is below 2^-57 of it). No branch and no call, so that the loop runs on vectors.
__attribute__((always_inline)) inline double expOfNonPositive(double x) {
  double k = x * LOG2E + ROUNDING_SHIFT;
  uint64_t kBits;
  std::memcpy(&kBits, &k, sizeof kBits);
  k -= ROUNDING_SHIFT;
  const double r = (x - k * LN2_HIGH) - k * LN2_LOW;
  const double p =
      ((((((((((((r / 6227020800.0 + 1.0 / 479001600.0) * r + 1.0 / 39916800.0) * r + 1.0 / 3628800.0) * r +
                1.0 / 362880.0) * r + 1.0 / 40320.0) * r + 1.0 / 5040.0) * r + 1.0 / 720.0) * r + 1.0 / 120.0) *
             r + 1.0 / 24.0) * r + 1.0 / 6.0) * r + 0.5) * r + 1.0) * r + 1.0;
  // The low bits of kBits hold k; shifted into the exponent field they make 2^k.
  const uint64_t scaleBits = (kBits + 1023) << 52;
  double scale;
  std::memcpy(&scale, &scaleBits, sizeof scale);
  return p * scale;
}

// The weights of non-zero widths. Two loops, each simple enough to run on vectors.
__attribute__((always_inline)) inline void fillWeights(const double* distances, size_t count, double width,
                                                        double* weights) {
  for (size_t i = 0; i < count; ++i) {
    const double q = distances[i] / width;
    weights[i] = std::max(-0.5 * q * q, LOWEST_EXPONENT);
  }
  for (size_t i = 0; i < count; ++i) weights[i] = expOfNonPositive(weights[i]);
}

// Four weights at a time.
__attribute__((target("avx2,fma"))) void fillWeightsWithAVX2(const double* distances, size_t count, double width,
                                                              double* weights) {
  fillWeights(distances, count, width, weights);
}

// Two weights at a time, on any machine.
void fillWeightsWithSSE2(const double* distances, size_t count, double width, double* weights) {
  fillWeights(distances, count, width, weights);
}

using WeightsFunction = void (*)(const double*, size_t, double, double*);

WeightsFunction weightsFunctionOfThisMachine() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? fillWeightsWithAVX2 : fillWeightsWithSSE2;
}

}  // namespace

void gaussianWeights(const double* distances, size_t count, double width, double* weights) {
  if (width == 0.0) {
    std::transform(distances, distances + count, weights, [](double d) { return gauss(d, 0.0); });
    return;
  }
  static const WeightsFunction fill = weightsFunctionOfThisMachine();
  fill(distances, count, width, weights);
}
