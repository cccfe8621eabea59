#ifndef VANTREL_AIRSPEEDDATA_H
#define VANTREL_AIRSPEEDDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Airspeed in knots; starts at -1, below any reading, so that no source hands out an unmeasured speed.
class AirSpeed_Data : public ISensorData {
 public:
  AirSpeed_Data() = default;
  AirSpeed_Data(double airSpeed, uint32_t timeStamp) : airSpeed(airSpeed), timeStamp(timeStamp) {}

  Type getType() const override { return AIR_SPEED; }
  const void* serialize(int* size) override { return body.write(airSpeed, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, airSpeed, timeStamp);
  }
  void print() const override;

  double airSpeed = -1;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
