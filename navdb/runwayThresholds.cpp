/*
 * Supplies a position, bearing and elevation for each runway end, using stored values where they
 * are known and estimates otherwise. The select functions return true for stored data and false
 * for an estimate, but set their output either way. thisSide true means the threshold0 end, from
 * which the runway's direction points towards threshold1. selectAndCorrectThresholdPositions first
 * selects both ends, then moves L and R runways sideways in a flat frame around the airport, so
 * that estimated parallel runways do not lie on top of each other.
 */
#include "runwayThresholds.h"

#include "AirportElement.h"
#include "Runway.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double UNKNOWN_LENGTH_OFFSET = 600.0;
// Keeps the estimated ends of a very short runway apart.
constexpr double MIN_OFFSET = 10.0;
// Sideways offset of parallel runways: four widths, at most 300 ft; 120 ft for a negative width.
constexpr double UNKNOWN_WIDTH_OFFSET = 36.576;
constexpr double MAX_OFFSET_FEET = 300.0;

double oppositeOf(int direction) {
  double back = std::fmod(static_cast<double>(direction) + 180.0, 360.0);
  // fmod keeps the sign of its argument, so a direction below -180 needs the extra turn.
  if (back < 0) back += 360.0;
  return back;
}

double offsetDistance(const Runway* runway) {
  return runway->length <= 0 ? UNKNOWN_LENGTH_OFFSET : std::max(MIN_OFFSET, runway->length * units::METRES_PER_FOOT);
}

// The position `distance` metres from p toward the heading.
ChartPosition moved(const ChartPosition& p, double distance, double heading) {
  const double radians = heading / DEGREES_PER_RADIAN;
  // X grows eastwards and Z northwards: heading 0 moves along Z, heading 90 along X.
  return fromAirportFrame(p, {distance * std::sin(radians), 0.0, distance * std::cos(radians)});
}

bool isParallelDesignator(const Runway* runway) {
  // One stored threshold is enough to rule out the shift, since the runway's place is then already
  // fixed. Names that end in anything but L or R, such as C, are not moved either.
  if (runway->threshold0Known || runway->threshold1Known || runway->name0.empty()) return false;
  const char side = runway->name0.back();
  return side == 'L' || side == 'R';
}

}  // namespace

ChartPosition fromAirportFrame(const ChartPosition& origin, const irr::core::vector3d<double>& v) {
  ChartPosition result = Vector3df642ChartPosition(origin, v);
  result.longitude = origin.longitude + fold180(result.longitude - origin.longitude);
  return result;
}

bool selectRunwayDirection(const Runway* runway, bool thisSide, double& bearing) {
  if (runway->threshold0Known && runway->threshold1Known) {
    bearing = thisSide ? calcBearing2(runway->threshold0, runway->threshold1)
                       : calcBearing2(runway->threshold1, runway->threshold0);
    // The bearing follows from the stored positions here, and the direction field is ignored.
    return true;
  }
  bearing = thisSide ? runway->direction : oppositeOf(runway->direction);
  return false;
}

bool selectThreshholdElevation(const AirportElement* airport, const Runway* runway, bool thisSide, int& elevation) {
  if (thisSide ? runway->elevation0Known : runway->elevation1Known) {
    elevation = thisSide ? runway->elevation0 : runway->elevation1;
    return true;
  }
  // The airport's elevation stands in for the unknown one.
  elevation = airport->elevation;
  return false;
}

bool selectThreshholdPosition(const AirportElement* airport, const Runway* runway, bool thisSide,
                              ChartPosition& position) {
  const double distance = offsetDistance(runway);
  const double back = oppositeOf(runway->direction);
  const bool ownKnown = thisSide ? runway->threshold0Known : runway->threshold1Known;
  const bool otherKnown = thisSide ? runway->threshold1Known : runway->threshold0Known;
  // Both ends are placed along the same backward heading, and the sign turns the move around for
  // threshold1.
  const double sign = thisSide ? 1.0 : -1.0;
  if (ownKnown) {
    position = thisSide ? runway->threshold0 : runway->threshold1;
    return true;
  }
  if (otherKnown) {
    // A full runway length from the known end: threshold0 lies behind threshold1, and threshold1
    // ahead of threshold0.
    position = moved(thisSide ? runway->threshold1 : runway->threshold0, sign * distance, back);
  } else {
    // With neither end known the runway is centred on the airport: for direction 90 and 1000 m,
    // threshold0 lies 500 m west and threshold1 500 m east.
    position = moved(airport->position, sign * distance / 2.0, back);
  }
  return false;
}

void correctThreshholdPosition(const Runway* runway, irr::core::vector3d<double>& threshold0,
                               irr::core::vector3d<double>& threshold1) {
  if (!isParallelDesignator(runway)) return;
  const double dx = threshold1.X - threshold0.X;
  const double dz = threshold1.Z - threshold0.Z;
  const double length = std::sqrt(dx * dx + dz * dz);
  // The unit vector to the right of the direction from threshold0 to threshold1: a northbound
  // runway (dx = 0, dz > 0) gives X = 1, Z = 0, which is east. Coinciding ends give no direction
  // and so no shift.
  const double rightX = length > 0 ? dz / length : 0.0;
  const double rightZ = length > 0 ? -dx / length : 0.0;
  // A width of 50 ft gives 200 ft, while 100 ft would give 400 and is capped at 300.
  const double feet = std::min(4.0 * runway->width, MAX_OFFSET_FEET);
  double offset = runway->width < 0 ? UNKNOWN_WIDTH_OFFSET : feet * units::METRES_PER_FOOT;
  if (runway->name0.back() == 'L') offset = -offset;
  // Both ends move by the same vector, so length and bearing stay as they were.
  for (irr::core::vector3d<double>* end : {&threshold0, &threshold1}) {
    end->X += rightX * offset;
    end->Z += rightZ * offset;
  }
}

void selectAndCorrectThresholdPositions(const AirportElement* airport, const Runway* runway,
                                        ChartPosition& threshold0, ChartPosition& threshold1) {
  selectThreshholdPosition(airport, runway, true, threshold0);
  selectThreshholdPosition(airport, runway, false, threshold1);
  // Leaving early also spares unshifted positions the conversion into the frame and back, so
  // stored thresholds are returned exactly.
  if (!isParallelDesignator(runway)) return;
  const ChartPosition& origin = airport->position;
  // Both ends must use the same origin, or their difference would not give the runway's direction.
  irr::core::vector3d<double> end0 = ChartPosition2Vector3df64(origin, threshold0, 0.0, DEFAULT_FRAME_HALF_SIZE);
  irr::core::vector3d<double> end1 = ChartPosition2Vector3df64(origin, threshold1, 0.0, DEFAULT_FRAME_HALF_SIZE);
  correctThreshholdPosition(runway, end0, end1);
  threshold0 = fromAirportFrame(origin, end0);
  threshold1 = fromAirportFrame(origin, end1);
}
