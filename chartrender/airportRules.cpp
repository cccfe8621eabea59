/*
 * Decides from zoom and map options whether an airport is drawn and whether it is labelled. The
 * drawing rule exists twice, once on the summary's flag bits and once on the full record;
 * thresholds and order of tests must stay equal in both, or they would disagree about the same
 * airport. The label rule tests neither tower nor target and expects an airport that is already
 * drawn.
 */
#include "airportRules.h"

#include "AirportElement.h"

namespace {

constexpr double ONLY_TOWERED_ABOVE = 55;
constexpr double CATEGORY_OPTIONS_FROM = 0.4845;
// A heliport's only runway longer than this many feet makes it an airport of its own.
constexpr int LONGEST_HELIPAD = 150;
constexpr double LABELS_OF_HIDDEN_BELOW = 0.21;
constexpr double PRIVATE_LABELS_BELOW = 0.829;

// Summary flag bits.
constexpr unsigned char CLOSED = 1;
constexpr unsigned char HELIPORT = 2;
constexpr unsigned char PRIVATE = 4;
constexpr unsigned char GLIDER = 8;
constexpr unsigned char TOWERED = 16;
constexpr unsigned char NO_RUNWAYS = 64;

bool hiddenByCategory(const MapOptionFlags& options, bool privateUse, bool glider, bool towered, bool closed) {
  // A glider field with a tower does not count as a glider field here.
  return (privateUse && !options.privateAirports) || (glider && !towered && !options.glider) ||
         (closed && !options.closed);
}

}  // namespace

bool shallDrawAirport(bool target, double area, const MapOptionFlags& options, const AirportElement& airport) {
  // Placed before the target tests, so even a target without a tower is hidden above 55.
  if (area > ONLY_TOWERED_ABOVE && !airport.towered) return false;
  if (area >= CATEGORY_OPTIONS_FROM) {
    if (airport.heliport && airport.runways.empty() && !options.heliports) return target;
    if (!target && hiddenByCategory(options, airport.privateUse, airport.glider, airport.towered, airport.closed))
      return false;
  }
  // Outside the zoom block, so it also applies close in: one runway of 150 ft hides the heliport,
  // 151 ft keeps it.
  if (airport.heliport && airport.runways.size() == 1 && !target && !options.heliports)
    return airport.runways[0].length > LONGEST_HELIPAD;
  return true;
}

bool shallDrawAirportSummary(bool target, double area, const MapOptionFlags& options, unsigned char flags) {
  const bool towered = (flags & TOWERED) != 0;
  if (area > ONLY_TOWERED_ABOVE && !towered) return false;
  if (area < CATEGORY_OPTIONS_FROM) return true;
  if ((flags & HELIPORT) && (flags & NO_RUNWAYS) && !options.heliports) return target;
  if (target) return true;
  if ((flags & PRIVATE) && !options.privateAirports) return false;
  if ((flags & GLIDER) && !towered && !options.glider) return false;
  if (flags & CLOSED) return options.closed;
  return true;
}

bool shallLabelAirport(double area, const MapOptionFlags& options, const AirportElement& airport) {
  // A private airport is labelled at 0.5 but not at 0.9.
  const bool privateAndFar = airport.privateUse && area >= PRIVATE_LABELS_BELOW;
  if (airport.heliport && airport.runways.empty() && !options.heliports)
    return area >= LABELS_OF_HIDDEN_BELOW && !privateAndFar;
  if (area >= LABELS_OF_HIDDEN_BELOW) return !privateAndFar;
  if (hiddenByCategory(options, airport.privateUse, airport.glider, airport.towered, airport.closed))
    return !airport.heliport && !airport.runways.empty();
  return true;
}
