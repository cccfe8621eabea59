/*
 * Finds a magnetometer's constant offset by fitting spheres to batches of raw samples.
 * magCalUpdate adds each sample to the fit sums and to the diversity checker, and hands a ripe
 * batch to evaluateBatch, which writes bias and radius only after its checks have passed. The
 * correction functions read just the stored bias and matrix, so they can be used in the middle of
 * a batch. initMagCal has to run first, since it fills the whole state.
 */
#include "MagCal.h"

#include "mat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t MIN_BATCH_SAMPLES = 25;  // a batch needs more than this
// A batch that gets this old without enough samples is dropped: at one sample a second it holds 17
// when its age reaches 16 s, short of the 26 needed.
constexpr uint64_t MAX_BATCH_US = 15000000;
// The Earth's field in microtesla lies between these.
constexpr float MAX_FIELD = 70.0f;
constexpr float MIN_FIELD = 20.0f;
// The spread of the samples may be at most this much flatter in one direction than another.
constexpr float MAX_EIGENVALUE_RATIO = 15.0f;
constexpr size_t MAX_FAR_POINTS = 2;

// The covariance of the batch's samples, from the sums turned into means.
void covariance(const KasaFit& k, float* C) {
  const float mean[3] = {k.sumX, k.sumY, k.sumZ};
  const float products[9] = {k.sumXX, k.sumXY, k.sumXZ, k.sumXY, k.sumYY, k.sumYZ, k.sumXZ, k.sumYZ, k.sumZZ};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) C[i * 3 + j] = products[i * 3 + j] - mean[i] * mean[j];
}

// The spread is roughly spherical with a plausible radius (the root of the eigenvalue sum is the
// RMS distance of the samples from their mean). A covariance that is not finite fails.
bool hasSphericalSpread(const KasaFit& kasa) {
  float C[9], eigenvals[3], eigenvecs[9];
  covariance(kasa, C);
  if (!mat33GetEigenbasis(C, eigenvals, eigenvecs)) return false;
  const float sum = eigenvals[0] + eigenvals[1] + eigenvals[2];
  // The comparisons are negated so that NaN fails as well. Eigenvalues of 900, 600 and 100 pass,
  // as 900 is below 15 × 100, and their sum of 1600 gives an RMS of 40.
  if (!(sum > 0) || !(eigenvals[0] < MAX_EIGENVALUE_RATIO * eigenvals[2])) return false;
  const float rms = std::sqrt(sum);
  return rms > MIN_FIELD && rms < MAX_FIELD;
}

bool evaluateBatch(MagCal* cal, uint64_t t) {
  kasaNormalize(&cal->kasa);
  if (!hasSphericalSpread(cal->kasa)) return false;
  float center[3], radius = 0;
  if (!kasaFit(&cal->kasa, center, &radius, MAX_FIELD, MIN_FIELD)) return false;
  // The checker is given the fitted radius before it judges the distances of its samples from the
  // centre.
  diversityCheckerLocalFieldUpdate(&cal->diversity, radius);
  if (!diversityCheckerNormQuality(&cal->diversity, center[0], center[1], center[2]) ||
      cal->diversity.farPointCount > MAX_FAR_POINTS)
    return false;
  cal->lastUpdateUs = t;
  cal->biasX = center[0];
  cal->biasY = center[1];
  cal->biasZ = center[2];
  cal->radius = radius;
  return true;
}

}  // namespace

void initMagCal(MagCal* cal, const MagCalConfig* config, const DiversityCheckerConfig* diversityConfig) {
  kasaReset(&cal->kasa);
  cal->minBatchWindowUs = config->minBatchWindowUs;
  // The configured bias is in use until the first batch is accepted.
  cal->biasX = config->biasX;
  cal->biasY = config->biasY;
  cal->biasZ = config->biasZ;
  std::copy(config->softIron, config->softIron + 9, cal->softIron);
  cal->radius = 0;
  cal->batchStartUs = cal->lastUpdateUs = 0;
  cal->batching = false;
  diversityCheckerInit(&cal->diversity, diversityConfig);
}

int magCalUpdate(MagCal* cal, uint64_t sampleTimeUs, float x, float y, float z) {
  diversityCheckerUpdate(&cal->diversity, x, y, z);
  kasaAccumulate(&cal->kasa, x, y, z);
  if (cal->kasa.sampleCount == 1) {
    cal->batchStartUs = sampleTimeUs;
    cal->batching = true;
    return 0;
  }
  const uint64_t age = sampleTimeUs - cal->batchStartUs;
  if (age > cal->minBatchWindowUs && cal->kasa.sampleCount > MIN_BATCH_SAMPLES) {
    const bool accepted = evaluateBatch(cal, sampleTimeUs);
    // Needed after a rejection too: evaluateBatch has turned the sums into means, to which no
    // further sample can be added.
    magCalReset(cal);
    return accepted ? 1 : 0;
  }
  if (age > MAX_BATCH_US) magCalReset(cal);
  return 0;
}

void magCalReset(MagCal* cal) {
  kasaReset(&cal->kasa);
  diversityCheckerReset(&cal->diversity);
  cal->batching = false;
  cal->batchStartUs = 0;
}

void magCalDestroy(MagCal*) {}

void magCalGetBias(const MagCal* cal, float* x, float* y, float* z) {
  *x = cal->biasX;
  *y = cal->biasY;
  *z = cal->biasZ;
}

// The shift lasts only until the next accepted batch, which overwrites the bias with its own
// centre.
void magCalAddBias(MagCal* cal, float x, float y, float z) {
  cal->biasX += x;
  cal->biasY += y;
  cal->biasZ += z;
}

void magCalRemoveBias(const MagCal* cal, float xi, float yi, float zi, float* xo, float* yo, float* zo) {
  *xo = xi - cal->biasX;
  *yo = yi - cal->biasY;
  *zo = zi - cal->biasZ;
}

void magCalSetSoftiron(MagCal* cal, float c00, float c01, float c02, float c10, float c11, float c12, float c20,
                       float c21, float c22) {
  const float c[9] = {c00, c01, c02, c10, c11, c12, c20, c21, c22};
  std::copy(c, c + 9, cal->softIron);
}

void magCalRemoveSoftiron(const MagCal* cal, float xi, float yi, float zi, float* xo, float* yo, float* zo) {
  const float in[3] = {xi, yi, zi};
  float out[3];
  mat33Apply(out, cal->softIron, in);
  *xo = out[0];
  *yo = out[1];
  *zo = out[2];
}
