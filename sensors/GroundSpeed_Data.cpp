/*
 * Prints a ground speed record as one line of diagnostic text.
 */
#include "GroundSpeed_Data.h"

#include "diagnostics.h"

#include <sstream>

void GroundSpeed_Data::print() const {
  std::ostringstream text;
  text << "GroundSpeed: " << groundSpeed << "Knots "
       << " timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
