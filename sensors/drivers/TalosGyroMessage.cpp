#include "TalosGyroMessage.h"

namespace {

// Each value lies within plus or minus this (radians per second, a little over one turn).
constexpr double GYRO_LIMIT = 6.2832856;

}  // namespace

bool TalosGyroMessage::readValues(const unsigned char* m) {
  gyroX = value(m, 17);
  gyroY = value(m, 21);
  gyroZ = value(m, 25);
  return within(gyroX, GYRO_LIMIT) && within(gyroY, GYRO_LIMIT) && within(gyroZ, GYRO_LIMIT);
}

void TalosGyroMessage::print() const { printValues("TalosGyroMessage", {{"gyroX", gyroX}, {"gyroY", gyroY}, {"gyroZ", gyroZ}}); }
