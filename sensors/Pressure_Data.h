#ifndef VANTREL_PRESSUREDATA_H
#define VANTREL_PRESSUREDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Pressure in hectopascal, inside (cabin) or outside; starts at -300, below any reading. The flag is
// not in the body: it decides the type, so a reader makes the record for the type it received.
class Pressure_Data : public ISensorData {
 public:
  Pressure_Data() = default;
  Pressure_Data(double pressure, bool inside, uint32_t timeStamp)
      : pressure(pressure), timeStamp(timeStamp), inside(inside) {}

  Type getType() const override { return inside ? INSIDE_PRESSURE : OUTSIDE_PRESSURE; }
  const void* serialize(int* size) override { return body.write(pressure, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing. The flag stays.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, pressure, timeStamp);
  }
  void print() const override;

  double pressure = -300;
  uint32_t timeStamp = 0;
  bool inside = true;

 private:
  ScalarRecordBody body;
};

#endif
