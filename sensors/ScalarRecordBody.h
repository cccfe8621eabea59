#ifndef VANTREL_SCALARRECORDBODY_H
#define VANTREL_SCALARRECORDBODY_H

#include <cstdint>

// The 12-byte body shared by the records that carry one double and a time stamp: the value, then
// the time stamp. Holds the bytes of the latest write.
class ScalarRecordBody {
 public:
  static constexpr int SIZE = 12;

  const void* write(double value, uint32_t timeStamp, int* size);
  // Fills both values from a body of exactly SIZE bytes; anything else changes nothing.
  static bool read(const void* data, int size, double& value, uint32_t& timeStamp);

 private:
  unsigned char bytes[SIZE] = {};
};

#endif
