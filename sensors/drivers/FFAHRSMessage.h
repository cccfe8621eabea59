#ifndef VANTREL_FFAHRSMESSAGE_H
#define VANTREL_FFAHRSMESSAGE_H

#include "IGDL90Message.h"

// The vendor attitude report (ID 0x65, sub-id 0x01): roll, pitch, heading and airspeeds, each with
// its validity flag.
class FFAHRSMessage : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 12;

  Type getType() const override { return FFAHRS; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  double roll = 0;   // degrees
  double pitch = 0;  // degrees
  double heading = 0;  // degrees
  double indicatedAirspeed = 0;  // knots
  double trueAirspeed = 0;       // knots
  bool rollValid = false;
  bool pitchValid = false;
  bool headingValid = false;
  // Set: true heading; clear: magnetic heading.
  bool isTrueHeading = false;
  bool indicatedAirspeedValid = false;
  bool trueAirspeedValid = false;
};

#endif
