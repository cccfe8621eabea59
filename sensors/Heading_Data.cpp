/*
 * Prints a heading record as one line of diagnostic text.
 */
#include "Heading_Data.h"

#include "diagnostics.h"

#include <sstream>

void Heading_Data::print() const {
  std::ostringstream text;
  text << "Heading: " << heading << "°  timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
