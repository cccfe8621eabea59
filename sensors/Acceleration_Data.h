#ifndef VANTREL_ACCELERATIONDATA_H
#define VANTREL_ACCELERATIONDATA_H

#include "ISensorData.h"

#include <cstdint>

// Acceleration in metres per second squared in the device's axes, y vertical: level unaccelerated
// flight reads about -9.81 on y.
class Acceleration_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 28;

  Acceleration_Data() = default;
  Acceleration_Data(double x, double y, double z) : x(x), y(y), z(z) {}

  Type getType() const override { return ACCELERATION; }
  const void* serialize(int* size) override;
  // Takes a body of exactly 28 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  double x = 0;
  double y = 0;
  double z = 0;
  uint32_t timeStamp = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
