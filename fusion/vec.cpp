/*
 * Plain loops over n floats, where n = 0 writes nothing and gives 0 for the norms, dot product and
 * maximum; each element is read before its place is written, so out may be the same array as a or
 * b.
 */
#include "vec.h"

#include <cmath>

void vecAdd(float* out, const float* a, const float* b, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = a[i] + b[i];
}

void vecAddInPlace(float* a, const float* b, size_t n) {
  for (size_t i = 0; i < n; ++i) a[i] += b[i];
}

void vecSub(float* out, const float* a, const float* b, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = a[i] - b[i];
}

void vecScalarMul(float* out, const float* a, float s, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = a[i] * s;
}

void vecScalarMulInPlace(float* a, float s, size_t n) {
  for (size_t i = 0; i < n; ++i) a[i] *= s;
}

// For {3, 4} the dot product gives 25 and the root 5.
float vecNorm(const float* a, size_t n) { return std::sqrt(vecNormSquared(a, n)); }

float vecNormSquared(const float* a, size_t n) { return vecDot(a, a, n); }

float vecDot(const float* a, const float* b, size_t n) {
  float sum = 0;
  for (size_t i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

float vecMaxAbsoluteValue(const float* a, size_t n) {
  float largest = 0;
  // fmax passes over a NaN element, so it does not show in the result.
  for (size_t i = 0; i < n; ++i) largest = std::fmax(largest, std::fabs(a[i]));
  return largest;
}
