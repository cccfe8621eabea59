#ifndef VANTREL_POINTRECORDS_H
#define VANTREL_POINTRECORDS_H

// What the navaid, obstacle and point records share: their flag bytes, the numbers and flags of
// their ini forms, and how two records of one station are recognised and folded together.

#include "ChartPosition.h"

#include <cstdint>
#include <ostream>
#include <string>

class IChartElement;

// Custom elements keep all their keys in the section with the empty name.
inline const std::string POINT_INI_SECTION;

// A flag byte: any value but 0 sets the flag. Fails like the other body reads.
bool readFlag(bool& flag, const char* buffer, unsigned int size, unsigned int& offset);
// Always 0 or 1.
void writeFlag(std::ostream& out, bool flag);

// "1" or "0".
std::string iniFlagText(bool flag);

// Byte 1 of a navaid's summary: bit 0 high-altitude, bit 1 low-altitude use, bit 2 used by airways.
uint8_t usageBits(bool highAltUsage, bool lowAltUsage, bool usedByAirways);

// Two records describe one station when they are under 3000 m apart and have byte-identical
// identifiers (a distance that is not a number never matches).
bool isSameStation(const ChartPosition& a, const std::string& identifierA, const ChartPosition& b,
                   const std::string& identifierB);

// Texts of two records of one station: differing texts are joined with a blank, even when one of
// them is empty; equal ones stay.
void joinDifferingText(std::string& own, const std::string& other);

// The element's ini form as ini text.
std::string iniTextOf(IChartElement* element);

#endif
