#include "TalosAoAMessage.h"

namespace {

// Each value lies within plus or minus this (degrees).
constexpr double LIMIT = 360.0001;

}  // namespace

bool TalosAoAMessage::readValues(const unsigned char* m) {
  AoA = value(m, 17);
  cleanAoA = value(m, 41);
  dirtyAoA = value(m, 45);
  return within(AoA, LIMIT) && within(cleanAoA, LIMIT) && within(dirtyAoA, LIMIT);
}

void TalosAoAMessage::print() const { printValues("TalosAoAMessage", {{"AoA", AoA}, {"cleanAoA", cleanAoA}, {"dirtyAoA", dirtyAoA}}); }
