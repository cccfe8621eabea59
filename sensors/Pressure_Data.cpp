/*
 * Prints the record as one diagnostic line; millibars equal hectopascals, so nothing is converted.
 */
#include "Pressure_Data.h"

#include "diagnostics.h"

void Pressure_Data::print() const {
  diag("%sPressure: %f mbars    timeStamp: %i\n", inside ? "Inside" : "Outside", pressure, static_cast<int>(timeStamp));
}
