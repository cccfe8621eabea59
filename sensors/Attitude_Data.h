#ifndef VANTREL_ATTITUDEDATA_H
#define VANTREL_ATTITUDEDATA_H

#include "ISensorData.h"
#include "matrix.h"

#include <cstdint>

// The attitude as a rotation matrix, with a request to the consumer to reset its matrices.
class Attitude_Data : public ISensorData {
 public:
  enum ResetMode { NO_RESET = 0, RESET_TO_UNIT = 1, RESET_INSTALLATION = 2, RESET_ORIENTATION = 3 };
  static constexpr int BODY_SIZE = 80;

  Attitude_Data() = default;
  explicit Attitude_Data(const Matrix3x3& matrix) : matrix(matrix) {}

  Type getType() const override { return ATTITUDE; }
  // The nine elements row by row, the reset mode and the time stamp.
  const void* serialize(int* size) override;
  // Takes a body of exactly 80 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  Matrix3x3 matrix;
  // One of ResetMode; any other value asks for no reset.
  int32_t resetMode = NO_RESET;
  uint32_t timeStamp = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
