/*
 * Decodes three air data values and accepts the message by the ranges of two; a NaN in either of
 * these fails its comparisons.
 */
#include "TalosPressureMessage.h"

bool TalosPressureMessage::readValues(const unsigned char* m) {
  staticPressure = value(m, 17);
  pitotPressure = value(m, 21);
  airspeed = value(m, 25);
  // The pitot pressure is not tested.
  return staticPressure > -0.0001 && staticPressure < 10000 && airspeed > -0.0001 && airspeed < 1000;
}

void TalosPressureMessage::print() const { printValues("TalosPressureMessage", {{"staticPressure", staticPressure}, {"pitotPressure", pitotPressure}, {"airspeed", airspeed}}); }
