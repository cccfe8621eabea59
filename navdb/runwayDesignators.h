#ifndef VANTREL_RUNWAYDESIGNATORS_H
#define VANTREL_RUNWAYDESIGNATORS_H

#include <string>

struct Runway;

// The designator of a landing heading: tenths of the heading rounded, "36" for north, two digits
// ("01" to "36"). Non-finite headings read as north.
std::string dir2Label(float heading);

// Two digits of direction / 10 rounded, without wrapping: 0 to 4 give "00", 3600 gives "360".
std::string RunwayDir(int direction);

// Lowers the runway's accuracy to 1 (low) when both stored thresholds lie apart by a distance that
// differs from the stored length by half of it or by 1000 m or more.
void checkPosLengthAccuracy(Runway& runway);

#endif
