#ifndef VANTREL_TRAFFICGDL90MESSAGE_H
#define VANTREL_TRAFFICGDL90MESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>
#include <string>

// A traffic report (ID 0x14): one other aircraft's identity, position, altitude and motion.
class TrafficGDL90Message : public IGDL90Message {
 public:
  // The decoder reads up to the emergency code at offset 27.
  static constexpr unsigned MESSAGE_LENGTH = 28;
  // Degrees per unit of the 24-bit position fields: the decimal the devices use, not 180 / 2^23.
  static constexpr double POSITION_SCALE = 2.14576721191406e-5;

  Type getType() const override { return TRAFFIC; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  bool trafficAlertStatus = false;
  int32_t addressType = 0;  // 0 to 6; larger values are stored as 6
  uint32_t address = 0;     // 24 bits
  bool posAvail = false;
  double longitude = 0;  // degrees
  double latitude = 0;
  double pressureAltitude = 0;  // metres
  bool altitudeValid = false;
  // The track type as sent (0 none, 1 true track, 2 magnetic heading, 3 true heading); the
  // consumer decides what it means.
  int32_t miscId = 0;
  bool isExtrapolated = false;
  bool isAirborne = false;
  uint8_t navigationIntegrityCategory = 0;
  uint8_t navigationAccuracyCategoryPosition = 0;
  double velocity = 0;  // knots
  bool velocityAvailable = false;
  double verticalSpeed = 0;  // metres per second
  bool verticalSpeedAvailable = false;
  double track = 0;  // degrees
  uint8_t emitterCategory = 0;
  std::string callSign;
  uint8_t emergencyPriorityCode = 0;

 protected:
  void printAs(const char* className) const;
};

#endif
