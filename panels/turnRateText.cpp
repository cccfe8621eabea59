/*
 * Joins the rate, rounded to one decimal, with its unit.
 */
#include "turnRateText.h"

#include "convertTo.h"

std::wstring turnRateText(double degreesPerSecond) { return roundToString<wchar_t>(degreesPerSecond, 1) + L" \u00b0/s"; }
