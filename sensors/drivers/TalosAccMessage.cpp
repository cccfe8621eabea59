#include "TalosAccMessage.h"

namespace {

// Each value lies within plus or minus this (ten g).
constexpr double LIMIT = 98.1;

}  // namespace

bool TalosAccMessage::readValues(const unsigned char* m) {
  accX = value(m, 17);
  accY = value(m, 21);
  accZ = value(m, 25);
  return within(accX, LIMIT) && within(accY, LIMIT) && within(accZ, LIMIT);
}

void TalosAccMessage::print() const { printValues("TalosAccMessage", {{"accX", accX}, {"accY", accY}, {"accZ", accZ}}); }
