#ifndef VANTREL_TEMPERATUREDATA_H
#define VANTREL_TEMPERATUREDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Temperature in degrees Celsius, inside (cabin) or outside; starts at -300, below any reading. The
// flag is not in the body: it decides the type, so a reader makes the record for the type it received.
class Temperature_Data : public ISensorData {
 public:
  Temperature_Data() = default;
  Temperature_Data(double temperature, bool inside, uint32_t timeStamp)
      : temperature(temperature), timeStamp(timeStamp), inside(inside) {}

  Type getType() const override { return inside ? INSIDE_TEMPERATURE : OUTSIDE_TEMPERATURE; }
  const void* serialize(int* size) override { return body.write(temperature, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing. The flag stays.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, temperature, timeStamp);
  }
  void print() const override;

  double temperature = -300;
  uint32_t timeStamp = 0;
  bool inside = true;

 private:
  ScalarRecordBody body;
};

#endif
