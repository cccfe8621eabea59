/*
 * Turns the traffic of one frame into a warning text and a colour. Each target that is not the own
 * aircraft gets a distance and a bucket, must pass the altitude limit, and is then counted; the
 * text is built from the buckets afterwards. Buckets and the closest target build up in the object
 * and are not reset, so each frame needs a new object.
 */
#include "TrafficWarning.h"

#include "IPanelNotices.h"
#include "FlightData.h"
#include "TrafficElement.h"
#include "mathUtils.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"

#include <cmath>

TrafficWarning::TrafficWarning(const FlightData& flight, int limitFeet, double altitudeFactor,
                               std::wstring altitudeUnit)
    : flight(flight), limitFeet(limitFeet), altitudeFactor(altitudeFactor), altitudeUnit(std::move(altitudeUnit)) {}

bool TrafficWarning::isOwnAircraft(const TrafficElement& target, const Own& own) const {
  if (!own.hasAircraft) return false;
  // Address 0 stands for no address and must not match, or two unknown addresses would look like
  // the same aircraft.
  if (target.icaoAddress != 0 && target.icaoAddress == own.icaoAddress) return true;
  return !target.name.empty() && convertStringToUpper(target.name) == own.callsign;
}

int TrafficWarning::locate(const TrafficElement& target, const Own& own, double& distance) const {
  if (target.hasPosition()) {
    distance = calcDistance2(own.position, ChartPosition{target.longitude, target.latitude});
    const double nm = distance / units::METRES_PER_NAUTICAL_MILE;
    // A higher bucket is nearer: 1100 m is about 0.59 NM and gives 1, while exactly 2 NM already
    // gives -1.
    return nm < 0.5 ? 2 : nm < 1.0 ? 1 : nm < 2.0 ? 0 : -1;
  }
  // Targets without position report an estimated range class.
  switch (target.capabilityIndex) {
    // The estimates equal 1.5, 0.5 and 0.25 NM, so each lies in the bucket that the limits above
    // would give it.
    case 8: distance = 2778.0; return 0;
    case 9: distance = 926.0; return 1;
    case 10: distance = 463.0; return 2;
    default: distance = 999999.9999999999; return -1;
  }
}

void TrafficWarning::count(Bucket& bucket, const TrafficElement& target, bool altitudeKnown, double difference) const {
  // Magnitudes are compared but the signed value is kept, so -200 replaces 300 and the text can
  // still show above or below.
  if (altitudeKnown && std::fabs(difference) < std::fabs(bucket.smallestDifference))
    bucket.smallestDifference = difference;
  const int flarm = target.isFlarm() ? 1 : 0;
  if (bucket.allHavePosition && target.hasPosition()) {
    bucket.kind = 1 + flarm;
  } else {
    // Once one target lacks a position the flag stays false, and the bucket can then be labelled
    // only Mode-S/C or FLARM.
    bucket.allHavePosition = false;
    bucket.kind = flarm ? 2 : 0;
  }
  ++bucket.count;
  bucket.allHaveAltitude = bucket.allHaveAltitude && altitudeKnown;
}

bool TrafficWarning::evaluate(const std::vector<TrafficElement>& targets, const Own& own, std::wstring& text, int& colour) {
  double closestDistance = 1000000.0;
  // The limit is converted to metres to match the difference, and its sign is ignored: 1000 and
  // -1000 feet both give about 305 m.
  const double limitMetres = std::fabs(limitFeet * units::METRES_PER_FOOT);
  for (const TrafficElement& target : targets) {
    if (isOwnAircraft(target, own)) continue;
    double distance = 0.0;
    const int bucket = locate(target, own, distance);
    const bool altitudeKnown = target.altitude != TrafficElement::invalidInt;
    double difference = 0.0;
    flight.altitudeDifference(target, difference);
    // A target of unknown altitude passes the limit, so it is still warned about.
    if (altitudeKnown && std::fabs(difference) > limitMetres) continue;
    if (distance < closestDistance) {
      // Points into the caller's vector and is read only during this call.
      closest = &target;
      closestDistance = distance;
    }
    if (bucket >= 0) count(buckets[bucket], target, altitudeKnown, difference);
  }
  // Past this point the closest target is a counted one, because any counted distance is below
  // those of targets without a bucket.
  if (buckets[0].count + buckets[1].count + buckets[2].count == 0) return false;
  text = L"TRAFFIC WARNING:\n";
  for (int index = 2; index >= 0; --index)
    if (buckets[index].count) text += bucketLine(index);
  if (closest) text += closestLine(own);
  colour = buckets[2].count ? IPanelNotices::ALERT : buckets[1].count ? IPanelNotices::CAUTION : IPanelNotices::NOTICE;
  return true;
}

std::wstring TrafficWarning::bucketLine(int index) const {
  static const wchar_t* const labels[3] = {L"<2.0NM", L"<1.0NM", L"<0.5NM"};
  static const wchar_t* const kinds[3] = {L" Mode-S/C ", L" ADS-B ", L" FLARM "};
  const Bucket& bucket = buckets[index];
  std::wstring line = labels[index];
  if (bucket.allHaveAltitude) {
    // Rounds to tens in the user's unit: 137 becomes 14 tens, shown as +140. A negative number
    // brings its own sign.
    const long rounded = std::lround(bucket.smallestDifference * altitudeFactor * 0.1) * 10;
    line += (rounded >= 0 ? L" +" : L" ") + std::to_wstring(rounded) + altitudeUnit + L" ";
  }
  return line + kinds[bucket.kind] + std::to_wstring(bucket.count) + L"x\n";
}

std::wstring TrafficWarning::closestLine(const Own& own) const {
  std::wstring line = L"Closest:";
  const std::string name = stripSpaces(closest->name);
  if (!name.empty()) line += L" Callsign: " + convertUtf8ToWString(name);
  if (own.hasHeading && closest->hasPosition()) {
    const double bearing = calcBearing2(own.position, ChartPosition{closest->longitude, closest->latitude});
    // One clock hour is 30 degrees: bearing 80 on heading 350 is 90 degrees to the right, 3
    // o'clock. A relative bearing of 10 rounds to 0 and is shown as 12.
    const long clock = std::lround(wrap360(bearing - own.heading) * 0.03333333333333333);
    line += L" (" + std::to_wstring(clock == 0 ? 12 : clock) + L" o'clock)";
  }
  return line;
}
