#ifndef VANTREL_ONEVALUETEXT_H
#define VANTREL_ONEVALUETEXT_H

// How the one-value display writes its values: whole numbers rounded half away from zero, times
// in two-digit fields separated by ":".

#include "UnitConverter.h"

#include <string>

// A rounded number as plain decimal text.
std::wstring roundedText(double value);
// A number rounded to the nearest ten ("1234" gives "1230").
std::wstring roundedToTensText(double value);
// A time en route: hours (two digits, more from 100 on), minutes and seconds.
std::wstring durationText(long seconds);
// A time of day; the hour wraps after 23.
std::wstring clockText(long seconds);
// A pressure in hPa in the unit: two decimals in inches of mercury, none in hPa.
std::wstring pressureText(double hectopascals, units::PressureUnit unit);

#endif
