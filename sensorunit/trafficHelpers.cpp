/*
 * Moves traffic targets forward in time and picks the more complete of two reports for the same
 * address. Missing values are marked by sentinels, which both the extrapolation and the score test
 * before using a field. Merging relies on the score alone, and the map only borrows the targets.
 */
#include "trafficHelpers.h"

#include "ChartPosition.h"
#include "TrafficElement.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

namespace {

constexpr double UNKNOWN_ANGLE = -360.0;
constexpr double UNKNOWN_ALTITUDE = TrafficElement::invalidInt;

bool isUnknown(double value, double unknown) { return std::fabs(value - unknown) <= 0.0001; }

}  // namespace

void extrapolateTrafficElement(TrafficElement* target, double positionSeconds, double altitudeSeconds) {
  const bool moving = target->longitude != UNKNOWN_ANGLE && target->latitude != UNKNOWN_ANGLE &&
                      target->velocity != TrafficElement::invalidInt && target->groundTrack != UNKNOWN_ANGLE;
  if (moving) {
    const double speed = target->velocity * units::METRES_PER_SECOND_PER_KNOT;
    const double track = target->groundTrack / 57.29577950560105;
    // x points east and z north, so a track of 90 degrees puts the whole way into x.
    const irr::core::vector3d<double> way(std::sin(track) * speed * positionSeconds, 0.0,
                                          std::cos(track) * speed * positionSeconds);
    const ChartPosition moved = Vector3df642ChartPosition({target->longitude, target->latitude}, way);
    target->longitude = fold180(moved.longitude);
    target->latitude = moved.latitude;
  }
  if (!isUnknown(target->altitude, UNKNOWN_ALTITUDE) && target->climbRate != TrafficElement::invalidInt) {
    // The climb rate is per minute: 600 over 5 seconds adds 50.
    target->altitude += target->climbRate / 60.0 * altitudeSeconds;
  }
}

unsigned calcTrafficElementScore(const TrafficElement* target) {
  const bool positioned = !isUnknown(target->longitude, UNKNOWN_ANGLE) && !isUnknown(target->latitude, UNKNOWN_ANGLE);
  const bool moving = target->velocity != TrafficElement::invalidInt || target->capabilityIndex == 1000 ||
                      !isUnknown(target->groundTrack, UNKNOWN_ANGLE);
  // The weights rank the groups: 32 alone beats an altitude with a climb rate, 16 + 1 = 17.
  unsigned score = positioned || moving ? 32u : 0u;
  if (!isUnknown(target->altitude, UNKNOWN_ALTITUDE)) score += 16;
  if (target->climbRate != TrafficElement::invalidInt) score += 1;
  return score;
}

void mergeTraffic(std::map<uint32_t, TrafficElement*>& traffic, TrafficElement* target) {
  // emplace leaves an existing entry alone. On a tie the earlier target stays, and a replaced one
  // isn't deleted here.
  auto [entry, inserted] = traffic.emplace(target->icaoAddress, target);
  if (inserted) return;
  if (calcTrafficElementScore(target) > calcTrafficElementScore(entry->second)) entry->second = target;
}
