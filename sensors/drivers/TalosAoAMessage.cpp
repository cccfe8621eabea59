#include "TalosAoAMessage.h"

namespace {

// Each value lies within plus or minus this (degrees).
constexpr double AOA_LIMIT = 360.0001;

}  // namespace

bool TalosAoAMessage::readValues(const unsigned char* m) {
  AoA = value(m, 17);
  cleanAoA = value(m, 41);
  dirtyAoA = value(m, 45);
  return within(AoA, AOA_LIMIT) && within(cleanAoA, AOA_LIMIT) && within(dirtyAoA, AOA_LIMIT);
}

void TalosAoAMessage::print() const { printValues("TalosAoAMessage", {{"AoA", AoA}, {"cleanAoA", cleanAoA}, {"dirtyAoA", dirtyAoA}}); }
