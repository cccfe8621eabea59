/*
 * Converts one target to and from a fixed 53-byte body and tells whether it has a FLARM identity
 * and a position. Writing and reading pass through the same fields in the same order, so a change
 * to one needs the same change in the other. The altitude is a double in memory but a whole number
 * in the body, so a round trip drops fractions of a foot.
 */
#include "TrafficElement.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Whole feet toward zero. A value beyond 32 bits saturates and one that is not a number is sent as
// "no value", because converting either to an integer is undefined.
int32_t wholeFeet(double altitude) {
  if (std::isnan(altitude)) return TrafficElement::invalidInt;
  if (altitude >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (altitude <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(altitude);
}

// A coordinate still at its start value -360 gives 0 here and is unset, while 0 degrees gives 360
// and is set. NaN counts as unset because its comparison is false.
bool isSet(double coordinate) { return std::fabs(coordinate + 360) >= 1e-8; }

}  // namespace

const unsigned char* TrafficElement::serialize(unsigned char, unsigned* size) {
  BodyWriter writer(body);
  writer.put(icaoAddress);
  writer.put(longitude);
  writer.put(latitude);
  writer.put(wholeFeet(altitude));
  writer.put(velocity);
  writer.put(climbRate);
  writer.put(squawk);
  writer.put(capabilityIndex);
  writer.put(groundTrack);
  // Cuts a longer name to nine bytes; a six-byte name is followed by three zeros, so the body
  // length stays fixed.
  const size_t nameLength = std::min(name.size(), NAME_FIELD);
  writer.putBytes(name.data(), nameLength);
  writer.putZeros(NAME_FIELD - nameLength);
  *size = BODY_SIZE;
  return body;
}

unsigned TrafficElement::deserialize(unsigned char, const unsigned char* data, unsigned size) {
  if (data == nullptr || size < BODY_SIZE) {
    diag("Error: Wrong traffic format.\n");
    return size;
  }
  BodyReader reader(data, static_cast<int>(BODY_SIZE));
  int32_t feet = 0;
  reader.read(icaoAddress);
  reader.read(longitude);
  reader.read(latitude);
  reader.read(feet);
  reader.read(velocity);
  reader.read(climbRate);
  reader.read(squawk);
  reader.read(capabilityIndex);
  reader.read(groundTrack);
  const char* field = reinterpret_cast<const char*>(reader.take(NAME_FIELD));
  altitude = feet;
  // A name of nine bytes fills the field with no terminating zero, so the search for its end must
  // stop at the field's edge.
  name.assign(field, strnlen(field, NAME_FIELD));
  return BODY_SIZE;
}

void TrafficElement::print() const {
  diag(
      "-> name: %s, icaoAddress: %i, longitude: %f, latitude: %f, altitude: %f, velocity: %i, climbRate: %i, "
      "squawk: %i, capabilityIndex: %i\n",
      name.c_str(), static_cast<int32_t>(icaoAddress), longitude, latitude, altitude, velocity, climbRate, squawk,
      capabilityIndex);
}

bool TrafficElement::isFlarm() const { return (icaoAddress & 0x80000000u) != 0 && squawk >= 0; }

bool TrafficElement::hasPosition() const { return isSet(longitude) && isSet(latitude); }
