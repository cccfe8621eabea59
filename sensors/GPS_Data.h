#ifndef VANTREL_GPSDATA_H
#define VANTREL_GPSDATA_H

#include "ISensorData.h"

#include <cstdint>
#include <string>

// One fix of a satellite-navigation receiver. A producer fills a group of fields together with its
// availability byte (0 or 1); a new record has every group unavailable.
class GPS_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 128;

  Type getType() const override { return GPS; }
  // The fields in the order below, availability bytes last.
  const void* serialize(int* size) override;
  // Takes a body of exactly 128 bytes, any bit pattern; any other length changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  // "47° 7.407' N": whole degrees, then the minutes at six significant digits cut (not rounded) to
  // five characters, then the hemisphere.
  std::wstring calcLatitudeString() const;
  std::wstring calcLongitudeString() const;
  // Fourteen lines without a final line end.
  std::string toString() const;

  int32_t utcHour = -1;
  int32_t utcMinute = -1;
  int32_t utcSecond = -1;
  int32_t utcMillisecond = -1;
  uint32_t timeStamp = 0;
  double latitude = -1;    // degrees, north positive
  double longitude = -1;   // degrees, east positive
  int32_t fixQuality = 0;  // as NMEA GGA: 0 invalid, 1 GPS fix, 2 differential fix, ...
  int32_t satelliteCount = -1;
  double altitude = -1;  // metres above mean sea level
  int32_t fixType = 1;   // as NMEA GSA: 1 no fix, 2 two-dimensional, 3 three-dimensional
  double pdop = -1;
  double hdop = -1;
  double vdop = -1;
  int32_t pvtStatus = 0;  // 1 valid (NMEA status "A"), 0 not valid
  int32_t day = -1;
  int32_t month = -1;
  int32_t year = -1;                 // as the source delivers it
  double groundSpeed = -1;           // knots
  double groundTrack = -1;           // degrees, true
  double magneticVariation = -9999;  // degrees
  uint8_t timeAvailable = 0;
  uint8_t positionAvailable = 0;
  uint8_t altitudeAvailable = 0;
  uint8_t dopAvailable = 0;
  uint8_t dateAvailable = 0;
  uint8_t speedAvailable = 0;
  uint8_t groundTrackAvailable = 0;
  uint8_t magneticVariationAvailable = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
