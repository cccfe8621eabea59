/*
 * Prints a vertical speed record as one diagnostic line.
 */
#include "VerticalSpeed_Data.h"

#include "diagnostics.h"

void VerticalSpeed_Data::print() const {
  diag("Vertical Speed: %f m/s    timeStamp: %i\n", verticalSpeed, static_cast<int>(timeStamp));
}
