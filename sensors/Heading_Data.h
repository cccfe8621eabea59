/*
 * A heading and its time stamp as one sensor record, with a small binary body for transfer.
 * Nothing marks a record as unset: a default one reads as 0 degrees at time 0.
 */
#ifndef VANTREL_HEADINGDATA_H
#define VANTREL_HEADINGDATA_H

#include "ISensorData.h"
#include "ScalarRecordBody.h"

#include <cstdint>

// Heading in degrees.
class Heading_Data : public ISensorData {
 public:
  Heading_Data() = default;
  Heading_Data(double heading, uint32_t timeStamp) : heading(heading), timeStamp(timeStamp) {}

  Type getType() const override { return HEADING; }
  // deserialize() must name the fields in this same order, value before stamp.
  const void* serialize(int* size) override { return body.write(heading, timeStamp, size); }
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override {
    return ScalarRecordBody::read(data, size, heading, timeStamp);
  }
  void print() const override;

  double heading = 0;
  uint32_t timeStamp = 0;

 private:
  ScalarRecordBody body;
};

#endif
