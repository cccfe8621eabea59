/*
 * Gathers a limited set of well-spaced points and judges how evenly they lie around a given
 * centre. Init must come first, since it sets the thresholds and clears the points. Updates then
 * store or refuse samples, and the quality test reads the stored points and the outlier count.
 * Distances between points are compared squared, which saves the root.
 */
#include "DiversityChecker.h"

#include "vec.h"

#include <algorithm>
#include <cmath>

namespace {

float squaredDistance(const float* p, float x, float y, float z) {
  const float v[3] = {x, y, z};
  float d[3];
  vecSub(d, p, v, 3);
  return vecNormSquared(d, 3);
}

// The squared tuning is scaled by the squared field: a tuning of 0.5 in a field of 40 gives 400, a
// distance of 20.
void scaleThresholds(DiversityChecker* checker, float field) {
  checker->minDistanceSq = checker->minDistanceTuningSq * field * field;
  checker->maxDistanceSq = checker->maxDistanceTuningSq * field * field;
}

}  // namespace

void diversityCheckerInit(DiversityChecker* checker, const DiversityCheckerConfig* config) {
  checker->minDistanceTuningSq = config->minDistanceTuning * config->minDistanceTuning;
  checker->maxDistanceTuningSq = config->maxDistanceTuning * config->maxDistanceTuning;
  checker->minDistanceSq = checker->minDistanceTuningSq;
  checker->maxDistanceSq = checker->maxDistanceTuningSq;
  if (config->localField > 0) scaleThresholds(checker, config->localField);
  // The quality test wants more points than this, so at least two are needed.
  checker->minPointCount = std::max<size_t>(config->minPointCount, 1);
  checker->maxFarPointCount = config->maxFarPointCount;
  checker->varianceThreshold = config->varianceThreshold;
  checker->maxMinThreshold = config->maxMinThreshold;
  diversityCheckerReset(checker);
}

void diversityCheckerReset(DiversityChecker* checker) {
  std::fill(&checker->points[0][0], &checker->points[0][0] + DiversityChecker::MAX_POINTS * 3, 0.0f);
  checker->pointCount = 0;
  checker->farPointCount = 0;
  checker->full = false;
}

// The first stored point outside the allowed range decides, so the order of storing matters and a
// sample adds at most one outlier. With no points stored, every sample passes.
bool diversityCheckerFindNearestPoint(DiversityChecker* checker, float x, float y, float z) {
  for (size_t i = 0; i < checker->pointCount; ++i) {
    const float q = squaredDistance(checker->points[i], x, y, z);
    if (q < checker->minDistanceSq) return false;
    if (q > checker->maxDistanceSq) {
      ++checker->farPointCount;
      return false;
    }
  }
  return true;
}

void diversityCheckerUpdate(DiversityChecker* checker, float x, float y, float z) {
  // A full set skips the distance test too, so updates then count no more outliers.
  if (checker->full || !diversityCheckerFindNearestPoint(checker, x, y, z)) return;
  float* point = checker->points[checker->pointCount];
  point[0] = x;
  point[1] = y;
  point[2] = z;
  // Storing the last free point sets the flag at once, which keeps the index inside the array.
  checker->full = ++checker->pointCount == DiversityChecker::MAX_POINTS;
}

bool diversityCheckerNormQuality(DiversityChecker* checker, float x, float y, float z) {
  if (checker->pointCount <= checker->minPointCount || checker->farPointCount >= checker->maxFarPointCount)
    return false;
  float smallest = 0, largest = 0, sum = 0, sumSquares = 0;
  for (size_t i = 0; i < checker->pointCount; ++i) {
    const float n = std::sqrt(squaredDistance(checker->points[i], x, y, z));
    smallest = i == 0 ? n : std::min(smallest, n);
    largest = i == 0 ? n : std::max(largest, n);
    // The range can only grow with further points, so the loop may stop here.
    if (largest - smallest > checker->maxMinThreshold) return false;
    sum += n;
    sumSquares += n * n;
  }
  const float count = static_cast<float>(checker->pointCount);
  // Mean of the squares minus the square of the mean: distances 1 and 3 give (10 - 16 / 2) / 2 =
  // 1.
  const float variance = (sumSquares - sum * sum / count) / count;
  return checker->varianceThreshold > variance;
}

void diversityCheckerLocalFieldUpdate(DiversityChecker* checker, float localField) {
  if (localField > 0) scaleThresholds(checker, localField);
}
