/*
 * Works out the bearing, the two ends and the nearest point of a straight course from a stored
 * start to its location.
 */
#include "DirectToProcedure.h"

#include "Position_Data.h"
#include "defaultRecord.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

double DirectToProcedure::getDesiredBearing(SensorManager* sensors) {
  const auto* position = defaultRecord<Position_Data>(sensors, ISensorData::POSITION);
  const ChartPosition here = position ? ChartPosition{position->longitude, position->latitude} : from;
  return calcBearing2(here, location.position);
}

std::vector<CourseElement> DirectToProcedure::getCourseList() { return {{from, false}, {location.position, false}}; }

ChartPosition DirectToProcedure::findClosest(const ChartPosition& position, double) {
  // Near enough on a flat frame with the longitudes shrunk by the latitude's cosine: the map only
  // compares pixel distances to it.
  const double shrink = std::cos(position.latitude / DEGREES_PER_RADIAN);
  const double ex = fold180(location.position.longitude - from.longitude) * shrink;
  const double ey = location.position.latitude - from.latitude;
  const double px = fold180(position.longitude - from.longitude) * shrink;
  const double py = position.latitude - from.latitude;
  const double length2 = ex * ex + ey * ey;
  // The fraction of the course at the foot of the perpendicular, clamped to its ends. On the
  // equator, with a course from 0° to 2° east, a position at 3° gives 6 / 4 = 1.5, so 1: the
  // target. A course of no length gives 0, its start.
  const double t = length2 > 0 ? std::clamp((px * ex + py * ey) / length2, 0.0, 1.0) : 0.0;
  // Being a fraction, t applies equally to the unshrunk longitude difference.
  return {fold180(from.longitude + t * fold180(location.position.longitude - from.longitude)),
          from.latitude + t * ey};
}
