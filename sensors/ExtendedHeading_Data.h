#ifndef VANTREL_EXTENDEDHEADINGDATA_H
#define VANTREL_EXTENDEDHEADINGDATA_H

#include "ISensorData.h"

#include <cstdint>
#include <limits>

// A true and a magnetic heading measured together, in degrees; not a number when not measured.
class ExtendedHeading_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 12;

  ExtendedHeading_Data() = default;
  ExtendedHeading_Data(float trueHeading, float magneticHeading, uint32_t timeStamp)
      : trueHeading(trueHeading), magneticHeading(magneticHeading), timeStamp(timeStamp) {}

  Type getType() const override { return TRUE_AND_MAGNETIC_HEADING; }
  const void* serialize(int* size) override;
  // Takes a body of exactly 12 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  float trueHeading = std::numeric_limits<float>::quiet_NaN();
  float magneticHeading = std::numeric_limits<float>::quiet_NaN();
  uint32_t timeStamp = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
