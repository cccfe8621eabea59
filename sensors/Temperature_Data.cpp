/*
 * Prints a temperature record as one diagnostic line, labelled by its flag.
 */
#include "Temperature_Data.h"

#include "diagnostics.h"

void Temperature_Data::print() const {
  diag("%sTemperature: %f °C    timeStamp: %i\n", inside ? "Inside" : "Outside", temperature,
       static_cast<int>(timeStamp));
}
