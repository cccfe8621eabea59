#include "TalosAttitudeMessage.h"

#include "mathUtils.h"

namespace {

// Each angle lies within a turn (radians). Zero is an angle like any other: wings level, north.
constexpr double TURN = 6.2832026;

}  // namespace

bool TalosAttitudeMessage::readValues(const unsigned char* m) {
  roll = value(m, 17);
  pitch = value(m, 21);
  yaw = value(m, 25);
  slipBall = value(m, 29);
  turnCoordinator = value(m, 33);
  qx = value(m, 37);
  qy = value(m, 41);
  qz = value(m, 45);
  qw = value(m, 49);
  // One out of range makes the message invalid, which the parser counts in the log.
  return within(roll, TURN) && within(pitch, TURN) && within(yaw, TURN);
}

void TalosAttitudeMessage::print() const {
  printValues("TalosAttitudeMessage", {{"roll", roll},
                                       {"pitch", pitch},
                                       {"yaw", yaw},
                                       {"slipBall", slipBall},
                                       {"turnCoordinator", turnCoordinator},
                                       {"qx", qx},
                                       {"qy", qy},
                                       {"qz", qz},
                                       {"qw", qw}});
}
