#include "TalosCompassMessage.h"

#include "mathUtils.h"

namespace {

// Each heading lies within a turn (as radians). North, 0, is a heading like any other.
constexpr double COMPASS_FULL_TURN = 6.2832026;

}  // namespace

bool TalosCompassMessage::readValues(const unsigned char* m) {
  heading = value(m, 17);
  trueHeading = value(m, 21);
  // One out of range makes the message invalid, which the parser counts in the log.
  return within(heading / DEGREES_PER_RADIAN, COMPASS_FULL_TURN) &&
         within(trueHeading / DEGREES_PER_RADIAN, COMPASS_FULL_TURN);
}

void TalosCompassMessage::print() const {
  printValues("TalosCompassMessage", {{"heading", heading}, {"trueHeading", trueHeading}});
}
