/*
 * Prints the airspeed and its time stamp as one diagnostic line.
 */
#include "AirSpeed_Data.h"

#include "diagnostics.h"

void AirSpeed_Data::print() const {
  diag("AirSpeed: %f Knots    timeStamp: %i\n", airSpeed, static_cast<int>(timeStamp));
}
