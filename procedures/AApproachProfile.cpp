/*
 * Turns the approach dialog's values into a final approach fix out from the threshold.
 */
#include "AApproachProfile.h"

#include "units.h"

#include <algorithm>

FinalApproachFix AApproachProfile::fixOf(const ApproachDialogValues& values, double fallbackDistanceNm) {
  const double distance = values.distanceNm > 0 ? values.distanceNm : fallbackDistanceNm;
  // A rate of 300 over 5 NM above 400 ft needs 1900 ft.
  const double feet = std::max(values.descentRate * fallbackDistanceNm + values.elevationFeet,
                               static_cast<double>(values.altitudeFeet));
  return FinalApproachFix::fromThreshold(distance, values.runway.runwayBearing, feet * units::METRES_PER_FOOT);
}
