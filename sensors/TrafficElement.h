#ifndef VANTREL_TRAFFICELEMENT_H
#define VANTREL_TRAFFICELEMENT_H

#include <cstdint>
#include <string>

// One other aircraft of a traffic picture. Members without a value keep their start values.
class TrafficElement {
 public:
  static constexpr int32_t invalidInt = -100000;
  static constexpr unsigned BODY_SIZE = 53;
  static constexpr size_t NAME_FIELD = 9;

  // Writes the 53-byte body (the same for every version) into the element's own buffer.
  const unsigned char* serialize(unsigned char version, unsigned* size);
  // Reads a 53-byte body and returns 53; a shorter one is reported, changes nothing and returns
  // `size`.
  unsigned deserialize(unsigned char version, const unsigned char* data, unsigned size);
  void print() const;

  // A FLARM identity: bit 31 of the address set, bit 31 of the squawk clear.
  bool isFlarm() const;
  bool hasPosition() const;

  // A 24-bit ICAO address, or with bit 31 set an address of another kind.
  uint32_t icaoAddress = 0;
  double longitude = -360;
  double latitude = -360;
  // Feet; a pressure altitude, or above mean sea level when capabilityIndex is 1000. The body
  // carries whole feet.
  double altitude = invalidInt;
  int32_t velocity = invalidInt;   // knots over ground
  int32_t climbRate = invalidInt;  // feet per minute
  // Transponder code; bit 31 marks a non-ICAO target that did not come from FLARM.
  int32_t squawk = 0;
  int32_t capabilityIndex = -invalidInt;
  float groundTrack = -360;  // degrees
  // Call sign or registration; the body carries its first nine bytes.
  std::string name;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
