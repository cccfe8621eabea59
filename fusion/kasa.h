#ifndef VANTREL_KASA_H
#define VANTREL_KASA_H

#include <cstddef>

// Kasa's algebraic sphere fit: the sphere x² + y² + z² + a·x + b·y + c·z + e = 0 that minimises the
// algebraic residual, from running sums. The sums are taken relative to the batch's first sample,
// which keeps them small in single precision.
struct KasaFit {
  float offset[3];
  float sumX, sumY, sumZ, sumW;  // w = dx² + dy² + dz²
  float sumXX, sumXY, sumXZ, sumXW, sumYY, sumYZ, sumYW, sumZZ, sumZW;
  size_t sampleCount;
};

void kasaReset(KasaFit* kasa);
void kasaInit(KasaFit* kasa);
void kasaAccumulate(KasaFit* kasa, float x, float y, float z);
// Turns every sum into a mean: 1, or 0 when there are no samples.
int kasaNormalize(KasaFit* kasa);
// After kasaNormalize: writes the centre and the radius in every case; 1 when the radius lies
// strictly between the two bounds. A singular system gives a radius that fails the test.
int kasaFit(KasaFit* kasa, float* center, float* radius, float maxFit, float minFit);

#endif
