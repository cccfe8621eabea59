/*
 * Works out an airport's diagram once, in the constructor, from the airport's runways. A single
 * pass over the list adds the runways worth drawing to the extent and the circle, and records the
 * ends of every runway, drawn or not. Scaling later only reads these results. The runway pointers
 * refer to the airport's own list, so the diagram has to be built again once that list changes.
 */
#include "AirportSketch.h"

#include "AirportElement.h"
#include "mathUtils.h"
#include "runwayThresholds.h"

#include <algorithm>
#include <cmath>

namespace {

// Runways of this length (feet) or shorter are drawn only when a threshold is stored.
constexpr uint32_t MIN_SKETCHED_LENGTH = 150;
constexpr double FILLED_SHARE = 0.7;

bool hasStoredThreshold(const Runway& runway) { return runway.threshold0Known || runway.threshold1Known; }

// A negative length compares as a large unsigned number and passes.
bool isLong(const Runway& runway) { return static_cast<uint32_t>(runway.length) > MIN_SKETCHED_LENGTH; }

// A stored threshold admits a runway of any surface and length. Without one, a 150 ft runway is
// left out and a 151 ft one is drawn, on water only if includeWater is set.
bool isIncluded(const Runway& runway, bool includeWater) {
  if (runway.surface != Runway::WATER) return isLong(runway) || hasStoredThreshold(runway);
  return hasStoredThreshold(runway) || (includeWater && isLong(runway));
}

void lowerTo(float& bound, double value) {
  if (value < bound) bound = static_cast<float>(value);
}

void raiseTo(float& bound, double value) {
  if (value > bound) bound = static_cast<float>(value);
}

double radiusOf(const irr::core::vector3d<double>& v) { return std::sqrt(v.X * v.X + v.Z * v.Z); }

AirportSketch::RunwayEnds endsOf(const AirportElement* airport, const Runway& runway) {
  AirportSketch::RunwayEnds ends{&runway};
  selectAndCorrectThresholdPositions(airport, &runway, ends.threshold0, ends.threshold1);
  selectRunwayDirection(&runway, true, ends.direction0);
  selectRunwayDirection(&runway, false, ends.direction1);
  ends.bearing = calcBearing2(ends.threshold0, ends.threshold1);
  ends.length = calcDistance2(ends.threshold1, ends.threshold0);
  return ends;
}

}  // namespace

AirportSketch::AirportSketch(const AirportElement* airport) : eastPoint(airport->position), airport(airport) {
  const std::vector<Runway>& runways = airport->runways;
  const bool allWater = std::all_of(runways.begin(), runways.end(),
                                    [](const Runway& runway) { return runway.surface == Runway::WATER; });
  const bool includeWater = allWater || runways.size() <= 2;
  runwayEnds.reserve(runways.size());
  for (const Runway& runway : runways) {
    if (isIncluded(runway, includeWater)) addRunwaySketch(RunwaySketch(airport, &runway));
    runwayEnds.push_back(endsOf(airport, runway));
  }
}

void AirportSketch::addRunwaySketch(const RunwaySketch& sketch) {
  runwaySketches.push_back(sketch);
  for (const irr::core::vector3d<double>* end : {&sketch.threshold0, &sketch.threshold1}) {
    // The bounds start at plus and minus 1e8, so the first end added replaces all four.
    lowerTo(bbMinX, end->X);
    raiseTo(bbMaxX, end->X);
    lowerTo(bbMinZ, end->Z);
    raiseTo(bbMaxZ, end->Z);
  }
  const double r0 = radiusOf(sketch.threshold0);
  const double r1 = radiusOf(sketch.threshold1);
  const float before = bcRadius;
  raiseTo(bcRadius, r0);
  raiseTo(bcRadius, r1);
  // The point sits at X = bcRadius, Z = 0 in the airport frame, so it has to be placed again
  // whenever the circle grows.
  if (bcRadius > before) eastPoint = fromAirportFrame(airport->position, {bcRadius, 0.0, 0.0});
}

float AirportSketch::calculatePositionFactor(const irr::core::rect<int>& rect) const {
  if (runwaySketches.empty()) return 1.0f;
  const int halfWidth = static_cast<int>(rect.getWidth() * FILLED_SHARE) / 2;
  const int halfHeight = static_cast<int>(rect.getHeight() * FILLED_SHARE) / 2;
  float factor = 1.0f;
  // A side within a metre of the reference point, or beyond it, sets no limit, which also keeps
  // zero out of the division. In a rectangle 1000 pixels wide halfWidth is 350, so bbMaxX = 1400
  // gives 350 / 1400 = 0.25.
  if (bbMinX < -1) factor = std::min(factor, -halfWidth / bbMinX);
  if (bbMaxX > 1) factor = std::min(factor, halfWidth / bbMaxX);
  if (bbMinZ < -1) factor = std::min(factor, -halfHeight / bbMinZ);
  if (bbMaxZ > 1) factor = std::min(factor, halfHeight / bbMaxZ);
  return factor;
}

ChartPosition AirportSketch::getOrigin() const { return airport->position; }
