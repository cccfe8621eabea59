/*
 * Prints the altitude in metres and its time stamp as one diagnostic line.
 */
#include "Altitude_Data.h"

#include "diagnostics.h"

#include <sstream>

void Altitude_Data::print() const {
  std::ostringstream text;
  text << "Altitude: " << altitude << "meters above MSL   timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
