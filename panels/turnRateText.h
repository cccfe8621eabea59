#ifndef VANTREL_TURNRATETEXT_H
#define VANTREL_TURNRATETEXT_H

#include <string>

// A turn rate as the instruments write it: one decimal and the unit, "3.0 °/s".
std::wstring turnRateText(double degreesPerSecond);

#endif
