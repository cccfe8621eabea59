#ifndef VANTREL_DIVERSITYCHECKER_H
#define VANTREL_DIVERSITYCHECKER_H

#include <cstddef>

// Whether magnetometer samples cover the sphere well: it stores samples spaced at least a minimum
// distance apart (at most 30), counts outliers, and judges the spread of their distances from a
// fitted centre. Distances scale with the field strength.
struct DiversityCheckerConfig {
  float varianceThreshold;  // the variance of the distances from the centre stays below it
  float maxMinThreshold;    // the largest minus the smallest distance stays at or below it
  float localField;         // expected field strength until a fit measures one
  float minDistanceTuning;  // stored samples lie at least this many field strengths apart
  float maxDistanceTuning;  // farther from a stored sample than this is an outlier
  size_t minPointCount;     // stored samples must exceed this (0 counts as 1)
  size_t maxFarPointCount;  // outliers must stay below this
};

struct DiversityChecker {
  static constexpr size_t MAX_POINTS = 30;

  float points[MAX_POINTS][3];
  size_t pointCount;
  size_t farPointCount;
  float minDistanceSq;
  float minDistanceTuningSq;
  float maxDistanceSq;
  float maxDistanceTuningSq;
  bool full;
  size_t minPointCount;
  size_t maxFarPointCount;
  float varianceThreshold;
  float maxMinThreshold;
};

void diversityCheckerInit(DiversityChecker* checker, const DiversityCheckerConfig* config);
// Clears the points and counters; the thresholds stay.
void diversityCheckerReset(DiversityChecker* checker);
void diversityCheckerUpdate(DiversityChecker* checker, float x, float y, float z);
bool diversityCheckerNormQuality(DiversityChecker* checker, float x, float y, float z);
// The distance thresholds follow a measured field strength (when positive).
void diversityCheckerLocalFieldUpdate(DiversityChecker* checker, float localField);
// The distance test of an update without storing: false when too close to a stored point or an
// outlier (which is counted).
bool diversityCheckerFindNearestPoint(DiversityChecker* checker, float x, float y, float z);

#endif
