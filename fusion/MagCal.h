#ifndef VANTREL_MAGCAL_H
#define VANTREL_MAGCAL_H

#include "DiversityChecker.h"
#include "kasa.h"

#include <cstdint>

// The hard-iron offset (bias) of a three-axis magnetometer and the strength of the field it sees,
// from a stream of raw samples. Samples are collected into batches; a batch older than the minimum
// window with more than 25 samples is evaluated (roughly spherical spread, a sphere fit, and a
// consistent distance of the diverse samples from the fitted centre) and then discarded; a new
// bias is taken only when the evaluation succeeds. Times are microseconds.
struct MagCalConfig {
  uint32_t minBatchWindowUs;
  float biasX, biasY, biasZ;
  float softIron[9];  // row-major
};

struct MagCal {
  DiversityChecker diversity;
  KasaFit kasa;
  uint64_t batchStartUs;
  uint64_t lastUpdateUs;
  uint32_t minBatchWindowUs;
  float biasX, biasY, biasZ;
  float radius;  // of the last accepted sphere; 0 until then
  bool batching;
  float softIron[9];
};

void initMagCal(MagCal* cal, const MagCalConfig* config, const DiversityCheckerConfig* diversityConfig);
// 1 when this sample completed a batch whose fit was accepted (bias and radius changed), else 0.
int magCalUpdate(MagCal* cal, uint64_t sampleTimeUs, float x, float y, float z);
// Ends the batch: clears the fit sums and the diversity checker; bias, radius and thresholds stay.
void magCalReset(MagCal* cal);
void magCalDestroy(MagCal* cal);
void magCalGetBias(const MagCal* cal, float* x, float* y, float* z);
void magCalAddBias(MagCal* cal, float x, float y, float z);
void magCalRemoveBias(const MagCal* cal, float xi, float yi, float zi, float* xo, float* yo, float* zo);
void magCalSetSoftiron(MagCal* cal, float c00, float c01, float c02, float c10, float c11, float c12, float c20,
                       float c21, float c22);
void magCalRemoveSoftiron(const MagCal* cal, float xi, float yi, float zi, float* xo, float* yo, float* zo);

#endif
