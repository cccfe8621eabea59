#include "FlarmSentenceReader.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "timing.h"
#include "units.h"

#include <cmath>
#include <string>

namespace {

// Traffic sentences need their fields up to the climb rate and a position; status sentences their
// code.
constexpr size_t kFlarmTrafficFields = 12;
constexpr size_t kFlarmStatusFields = 4;
// Identifiers of other kinds than ICAO addresses (FLARM's own and random ones) are kept apart
// from ADS-B traffic by the top bit.
constexpr uint32_t kNonIcaoIdentifier = 0x80000000u;
// An altitude above mean sea level, as the traffic score counts a known velocity.
constexpr int32_t kFlarmCapabilityIndex = 1000;

// Far beyond any distance (m), height, speed (m/s) or track FLARM sends: such a field is garbage, and
// the whole numbers made of it would not fit their fields.
constexpr double kFlarmLargestNumber = 1e6;

double flarmNumber(std::string_view field) { return convertStringTo<double>(std::string(field)); }

bool isFlarmNumber(double value) { return std::isfinite(value) && std::fabs(value) <= kFlarmLargestNumber; }

// Four bits per character from the left; a character that is no hexadecimal digit counts as 0.
uint32_t flarmHex(std::string_view field) {
  uint32_t value = 0;
  for (char c : field) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
    value = (value << 4) | digit;
  }
  return value;
}

}  // namespace

bool FlarmSentenceReader::parse(const std::vector<std::string_view>& fields, bool checksumOk) {
  if (fields.empty()) return false;
  if (checksumOk && fields[0].substr(0, 4) == "PFLA") seen = true;
  if (fields[0] == "PFLAA" && fields.size() >= kFlarmTrafficFields) readTraffic(fields);
  if (fields[0] == "PFLAE" && fields.size() >= kFlarmStatusFields) readStatus(fields);
  return false;
}

void FlarmSentenceReader::setOwnPosition(double longitude, double latitude, double altitudeMetres) {
  ownLongitude = longitude;
  ownLatitude = latitude;
  ownAltitude = altitudeMetres;
}

void FlarmSentenceReader::readTraffic(const std::vector<std::string_view>& fields) {
  // A target without a relative position cannot be placed.
  if (fields[3].empty() || fields[6].empty()) return;
  const double north = flarmNumber(fields[2]);
  const double east = flarmNumber(fields[3]);
  const double vertical = flarmNumber(fields[4]);
  const double track = flarmNumber(fields[7]);
  const double speed = flarmNumber(fields[9]);
  const double climb = flarmNumber(fields[10]);
  for (double value : {north, east, vertical, track, speed, climb})
    if (!isFlarmNumber(value)) return;
  const int idType = static_cast<int>(convertStringTo<int>(std::string(fields[5])));
  const uint32_t identifier = flarmHex(fields[6]) | (idType != 1 ? kNonIcaoIdentifier : 0u);
  Target& target = targets[identifier];
  target.lastUpdate = target.lastExtrapolation = getSecs();
  TrafficElement& e = target.element;
  e.icaoAddress = identifier;
  const ChartPosition position = Vector3df642ChartPosition({ownLongitude, ownLatitude}, {east, 0.0, north});
  e.longitude = position.longitude;
  e.latitude = position.latitude;
  e.capabilityIndex = kFlarmCapabilityIndex;
  e.altitude = (vertical + ownAltitude) / units::METRES_PER_FOOT;
  e.velocity = static_cast<int32_t>(speed / units::METRES_PER_SECOND_PER_KNOT);
  e.climbRate = static_cast<int32_t>(climb / units::METRES_PER_FOOT * 60.0);
  e.groundTrack = static_cast<float>(track);
  fresh = true;
}

void FlarmSentenceReader::readStatus(const std::vector<std::string_view>& fields) {
  pending.severity = convertStringTo<int>(std::string(fields[2]));
  pending.code = flarmHex(fields[3]);
  fresh = true;
}

FlarmSentenceReader::Status FlarmSentenceReader::handOver(double now, Targets& published) {
  for (auto t = targets.begin(); t != targets.end();) {
    if (now - t->second.lastUpdate <= SILENCE_SECONDS) {
      ++t;
      continue;
    }
    published.erase(t->first);
    t = targets.erase(t);
  }
  if (!fresh) return {};
  fresh = false;
  published = targets;
  const Status status = pending;
  pending = Status();
  return status;
}
