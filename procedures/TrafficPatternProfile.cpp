/*
 * Supplies the traffic pattern entry of the approach profiles: the constructor picks the title for
 * the side, and create turns the dialog's values into a TrafficPatternApproach, or null when make
 * finds no such runway or fix.
 */
#include "TrafficPatternProfile.h"

#include "TrafficPatternApproach.h"
#include "units.h"

namespace {

constexpr double PATTERN_FALLBACK_DISTANCE_NM = 0.5;
constexpr unsigned STANDARD_DISTANCE_NM = 1;
// The circuit's height above the airport, feet.
constexpr double PATTERN_HEIGHT_FEET = 1000.0;

}  // namespace

TrafficPatternProfile::TrafficPatternProfile(bool isLeftTraffic)
    : AApproachProfile(isLeftTraffic ? L"Left Traffic Pattern" : L"Right Traffic Pattern", STANDARD_DISTANCE_NM),
      isLeftTraffic(isLeftTraffic) {}

std::unique_ptr<AApproach> TrafficPatternProfile::create(const ApproachServices& services,
                                                         const ApproachDialogValues& values,
                                                         IProcedureFactory* factory) const {
  // Added in feet and then converted, as the approach takes metres: an elevation of 500 ft gives
  // 1500 ft, or 457.2 m.
  const double patternAltitude = (values.elevationFeet + PATTERN_HEIGHT_FEET) * units::METRES_PER_FOOT;
  return TrafficPatternApproach::make(services, values.runway, fixOf(values, PATTERN_FALLBACK_DISTANCE_NM), isLeftTraffic,
                                      patternAltitude, factory);
}
