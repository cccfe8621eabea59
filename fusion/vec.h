#ifndef VANTREL_VEC_H
#define VANTREL_VEC_H

#include <cstddef>

// Vectors of n single-precision floats for the magnetometer calibration.

// out = a + b
void vecAdd(float* out, const float* a, const float* b, size_t n);
// a += b
void vecAddInPlace(float* a, const float* b, size_t n);
// out = a - b
void vecSub(float* out, const float* a, const float* b, size_t n);
// out = s a
void vecScalarMul(float* out, const float* a, float s, size_t n);
// a *= s
void vecScalarMulInPlace(float* a, float s, size_t n);
float vecNorm(const float* a, size_t n);
float vecNormSquared(const float* a, size_t n);
float vecDot(const float* a, const float* b, size_t n);
// The largest absolute element.
float vecMaxAbsoluteValue(const float* a, size_t n);

#endif
