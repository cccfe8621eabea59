#ifndef VANTREL_UATADSBMESSAGE_H
#define VANTREL_UATADSBMESSAGE_H

#include <cstdint>
#include <string>

// The message data block of one UAT ADS-B frame (18 or 34 bytes after correction): the header, and
// by payload type the state vector, mode status and auxiliary state vector.
struct UATAdsbMessage {
  enum AltitudeType { ALTITUDE_INVALID = 0, BAROMETRIC = 1, GEOMETRIC = 2 };
  enum TrackType { TRACK_NONE = 0, TRACK_ANGLE = 1, MAGNETIC_HEADING = 2, TRUE_HEADING = 3 };
  enum CallsignType { CALLSIGN_NONE = 0, CALLSIGN = 1, SQUAWK = 2 };

  bool hasStateVector = false;
  bool hasModeStatus = false;
  bool hasAuxiliaryStateVector = false;
  bool positionValid = false;
  bool northVelocityValid = false;
  bool eastVelocityValid = false;
  bool speedValid = false;
  bool dimensionsValid = false;

  uint8_t payloadType = 0;
  int addressQualifier = 0;  // 0 ICAO via ADS-B, 2 ICAO via TIS-B, 3 TIS-B track file, 4 vehicle, 5 beacon
  uint32_t address = 0;

  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  int altitudeType = ALTITUDE_INVALID;
  int altitude = 0;  // feet
  uint8_t nic = 0;
  int airGroundState = 0;  // 0 subsonic, 1 supersonic, 2 on ground, 3 reserved
  int16_t northVelocity = 0;  // knots
  int16_t eastVelocity = 0;
  int trackType = TRACK_NONE;
  uint16_t track = 0;  // degrees
  uint16_t speed = 0;  // knots
  int verticalRateSource = 0;  // 0 none, 1 barometric, 2 geometric
  int16_t verticalRate = 0;    // feet per minute, up positive
  double length = 0;           // metres
  double width = 0;
  bool positionOffset = false;
  bool utcCoupled = false;
  uint8_t tisbSiteId = 0;

  uint8_t emitterCategory = 0;
  int callsignType = CALLSIGN_NONE;
  char callsign[9] = {};
  uint8_t emergencyStatus = 0;
  uint8_t uatVersion = 0;
  uint8_t sil = 0;
  uint8_t transmitMso = 0;
  uint8_t nacp = 0;
  uint8_t nacv = 0;
  uint8_t nicBaro = 0;
  bool cdti = false;
  bool acas = false;
  bool acasRaActive = false;
  bool identActive = false;
  bool atcServices = false;
  int headingType = 0;  // 1 magnetic, 2 true
  int secondaryAltitudeType = ALTITUDE_INVALID;
  int secondaryAltitude = 0;

  // Fills the message from the frame's bytes; false when they are too few for the payload type
  // (the elements that fitted stay decoded).
  bool decode(const unsigned char* frame, unsigned length);
  // A text dump of the message, for diagnostics.
  std::string describe() const;

 private:
  void decodeStateVector(const unsigned char* frame);
  void decodeAirborne(const unsigned char* frame);
  void decodeOnGround(const unsigned char* frame);
  void decodeModeStatus(const unsigned char* frame);
  void decodeAuxiliaryStateVector(const unsigned char* frame);
  void describeStateVector(std::string& text) const;
  void describeModeStatus(std::string& text) const;
};

#endif
