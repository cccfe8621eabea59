#ifndef VANTREL_VERTICALSPEEDDATA_H
#define VANTREL_VERTICALSPEEDDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Vertical speed in metres per second.
class VerticalSpeed_Data : public ISensorData {
 public:
  VerticalSpeed_Data() = default;
  VerticalSpeed_Data(double verticalSpeed, uint32_t timeStamp) : verticalSpeed(verticalSpeed), timeStamp(timeStamp) {}

  Type getType() const override { return VERTICAL_SPEED; }
  const void* serialize(int* size) override { return body.write(verticalSpeed, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, verticalSpeed, timeStamp);
  }
  void print() const override;

  double verticalSpeed = 0;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
