#ifndef VANTREL_ALTITUDEDATA_H
#define VANTREL_ALTITUDEDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Altitude in metres above mean sea level; starts at 400 m, not 0.
class Altitude_Data : public ISensorData {
 public:
  Altitude_Data() = default;
  Altitude_Data(double altitude, uint32_t timeStamp) : altitude(altitude), timeStamp(timeStamp) {}

  Type getType() const override { return ALTITUDE; }
  const void* serialize(int* size) override { return body.write(altitude, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, altitude, timeStamp);
  }
  void print() const override;

  double altitude = 400;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
