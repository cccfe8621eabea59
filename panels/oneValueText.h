#ifndef VANTREL_ONEVALUETEXT_H
#define VANTREL_ONEVALUETEXT_H

// How the one-value display writes its values: whole numbers rounded half away from zero, times
// in two-digit fields separated by ":". The append forms write into a string the caller keeps, so
// that a text made every frame reuses its room instead of allocating.

#include "UnitConverter.h"

#include <string>

// A whole number as plain decimal text.
void appendWholeText(std::wstring& out, long value);
// A whole number of at least two digits ("7" gives "07").
void appendTwoDigitText(std::wstring& out, long value);
// A rounded number as plain decimal text.
void appendRoundedText(std::wstring& out, double value);
// A number rounded to the nearest ten ("1234" gives "1230").
void appendRoundedToTensText(std::wstring& out, double value);
// A time en route: hours (two digits, more from 100 on), minutes and seconds.
void appendDurationText(std::wstring& out, long seconds);
// A time of day; the hour wraps after 23.
void appendClockText(std::wstring& out, long seconds);
// A pressure in hPa in the unit: two decimals in inches of mercury, none in hPa.
void appendPressureText(std::wstring& out, double hectopascals, units::PressureUnit unit);

#endif
