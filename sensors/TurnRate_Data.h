#ifndef VANTREL_TURNRATEDATA_H
#define VANTREL_TURNRATEDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Turn rate in degrees per second.
class TurnRate_Data : public ISensorData {
 public:
  TurnRate_Data() = default;
  TurnRate_Data(double turnRate, uint32_t timeStamp) : turnRate(turnRate), timeStamp(timeStamp) {}

  Type getType() const override { return TURN_RATE; }
  const void* serialize(int* size) override { return body.write(turnRate, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, turnRate, timeStamp);
  }
  void print() const override;

  double turnRate = 0;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
