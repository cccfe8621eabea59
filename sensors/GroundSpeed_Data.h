/*
 * A speed and its time stamp as one sensor record, which can be sent as a small binary body. There
 * is no availability flag, so a default record reads as 0 knots at time 0.
 */
#ifndef VANTREL_GROUNDSPEEDDATA_H
#define VANTREL_GROUNDSPEEDDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Ground speed in knots.
class GroundSpeed_Data : public ISensorData {
 public:
  GroundSpeed_Data() = default;
  GroundSpeed_Data(double groundSpeed, uint32_t timeStamp) : groundSpeed(groundSpeed), timeStamp(timeStamp) {}

  Type getType() const override { return GROUND_SPEED; }
  // Value first, then stamp, as in deserialize(): 8 + 4 bytes.
  const void* serialize(int* size) override { return body.write(groundSpeed, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, groundSpeed, timeStamp);
  }
  void print() const override;

  double groundSpeed = 0;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
