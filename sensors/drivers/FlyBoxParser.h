#ifndef VANTREL_FLYBOXPARSER_H
#define VANTREL_FLYBOXPARSER_H

#include "IAdditionalParser.h"
#include "units.h"

#include <string>
#include <string_view>
#include <vector>

// The Flybox box's own sentences, offered by the NMEA parser it hooks into: "FBX" (roll first) and
// "PFBX" (pitch first), each with at least nine values: roll and pitch in degrees, the heading in
// two parts that add up, altitude in feet, vertical speed in feet per minute, the sea-level
// pressure in hPa, the airspeed in knots and the lateral acceleration in g; further values are
// ignored. A value that is not a number reads as 0. Only a sentence whose checksum matched is
// taken, so a damaged line never moves the instruments; one whose values would make a record that
// is not a finite number is refused too.
class FlyBoxParser : public IAdditionalParser {
 public:
  static constexpr size_t VALUE_COUNT = 9;

  // True when the sentence was taken: the fields below then hold it and newSample is set.
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override;

  double roll = 0;                   // radians
  double pitch = 0;                  // radians
  double heading = 0;                // radians, not reduced
  double altitude = 0;               // metres
  double verticalSpeed = 0;          // m/s
  // hPa, until the first sentence names one
  double seaLevelPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  double airSpeed = 0;               // knots
  double lateralAcceleration = 0;    // g
  // Set by every sentence taken; the owner clears it when it has used the sample.
  bool newSample = false;
};

#endif
