/*
 * Fits a sphere to a batch of points without storing them. A batch starts with a reset, adds its
 * points with kasaAccumulate, turns the sums into means once with kasaNormalize and ends in
 * kasaFit, which solves a 4x4 linear system. Points added after normalizing would mix sums with
 * means, so a new batch needs a reset.
 */
#include "kasa.h"

#include "mat.h"
#include "vec.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

void kasaReset(KasaFit* kasa) { *kasa = KasaFit{}; }

void kasaInit(KasaFit* kasa) { kasaReset(kasa); }

void kasaAccumulate(KasaFit* kasa, float x, float y, float z) {
  // The first sample becomes the origin and itself adds only zeros to the sums.
  if (kasa->sampleCount == 0) {
    kasa->offset[0] = x;
    kasa->offset[1] = y;
    kasa->offset[2] = z;
  }
  const float dx = x - kasa->offset[0], dy = y - kasa->offset[1], dz = z - kasa->offset[2];
  const float w = dx * dx + dy * dy + dz * dz;
  kasa->sumX += dx;
  kasa->sumY += dy;
  kasa->sumZ += dz;
  kasa->sumW += w;
  kasa->sumXX += dx * dx;
  kasa->sumXY += dx * dy;
  kasa->sumXZ += dx * dz;
  kasa->sumXW += dx * w;
  kasa->sumYY += dy * dy;
  kasa->sumYZ += dy * dz;
  kasa->sumYW += dy * w;
  kasa->sumZZ += dz * dz;
  kasa->sumZW += dz * w;
  ++kasa->sampleCount;
}

int kasaNormalize(KasaFit* kasa) {
  if (kasa->sampleCount == 0) return 0;
  const float inverse = 1.0f / static_cast<float>(kasa->sampleCount);
  for (float* sum : {&kasa->sumX, &kasa->sumY, &kasa->sumZ, &kasa->sumW, &kasa->sumXX, &kasa->sumXY, &kasa->sumXZ,
                     &kasa->sumXW, &kasa->sumYY, &kasa->sumYZ, &kasa->sumYW, &kasa->sumZZ, &kasa->sumZW})
    *sum *= inverse;
  return 1;
}

// The upper bound comes before the lower one in the parameter list.
int kasaFit(KasaFit* kasa, float* center, float* radius, float maxFit, float minFit) {
  // The last element is the mean of 1 over the samples, which is why the sums must already be
  // means.
  float M[16] = {kasa->sumXX, kasa->sumXY, kasa->sumXZ, kasa->sumX,  //
                 kasa->sumXY, kasa->sumYY, kasa->sumYZ, kasa->sumY,  //
                 kasa->sumXZ, kasa->sumYZ, kasa->sumZZ, kasa->sumZ,  //
                 kasa->sumX,  kasa->sumY,  kasa->sumZ,  1.0f};
  const float b[4] = {-kasa->sumXW, -kasa->sumYW, -kasa->sumZW, -kasa->sumW};
  uint32_t pivot[4];
  float p[4];
  mat44DecomposeLup(M, pivot);
  mat44Solve(M, p, b, pivot);
  // The centre is minus half the linear coefficients. For p = (-2, 0, 0, -3) it is (1, 0, 0), and
  // the squared radius is 1 + 3 = 4, so the radius is 2.
  float relative[3] = {-p[0] / 2, -p[1] / 2, -p[2] / 2};
  // A negative or NaN value fails the test below and yields radius 0.
  const float squared = vecNormSquared(relative, 3) - p[3];
  *radius = squared > 0 ? std::sqrt(squared) : 0;
  vecAdd(center, relative, kasa->offset, 3);
  return *radius > minFit && *radius < maxFit ? 1 : 0;
}
