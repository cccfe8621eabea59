#ifndef VANTREL_FLIGHTPLANTEXT_H
#define VANTREL_FLIGHTPLANTEXT_H

#include <string>

// The estimate texts of the flight-plan window.
namespace flightplantext {

// "Total distance [NM]: 120.0"
std::wstring distance(const std::wstring& unitLabel, double distance);
// The time to fly: "kt:  01:12h" (two blanks before the hours), rounded to the minute (more than
// 30 s rounds up); from one week on only "kt: ".
std::wstring time(const std::wstring& speedLabel, double hours);
// The fuel needed at the flow per hour: "/h: 12.0".
std::wstring fuel(double hours, double flowPerHour);
// A decimal number from the start of an edit box's text; 0 for text that is no number.
double number(const std::wstring& text);

}  // namespace flightplantext

#endif
