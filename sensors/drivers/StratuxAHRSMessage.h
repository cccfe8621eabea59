#ifndef VANTREL_STRATUXAHRSMESSAGE_H
#define VANTREL_STRATUXAHRSMESSAGE_H

#include "IGDL90Message.h"

// The vendor attitude and air data report (4C 45 01 01). Each value has its validity flag; an
// unavailable value is 0.
class StratuxAHRSMessage : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 22;

  Type getType() const override { return STRATUX_AHRS; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  double roll = 0;               // degrees
  double pitch = 0;              // degrees
  double heading = 0;            // degrees
  double slipSkid = 0;
  double yawRate = 0;            // degrees per second
  double gLoad = 0;              // metres per second squared
  double indicatedAirspeed = 0;  // knots
  double pressureAltitude = 0;   // metres
  double verticalSpeed = 0;      // metres per second
  bool rollValid = false;
  bool pitchValid = false;
  bool headingValid = false;
  bool slipSkidValid = false;
  bool yawRateValid = false;
  bool gLoadValid = false;
  bool indicatedAirspeedValid = false;
  bool pressureAltitudeValid = false;
  bool verticalSpeedValid = false;
};

#endif
