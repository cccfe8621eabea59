#ifndef VANTREL_APPROACHDESCENT_H
#define VANTREL_APPROACHDESCENT_H

// The numbers of the approach dialog: the altitude of the final approach fix for a descent rate,
// the descent rate for an altitude, and the line that shows the rate with its glide-path angle.
// Feet, nautical miles and feet per nautical mile; integers rounded half away from zero.

#include <string>

// The descent rate the dialog opens with, feet per nautical mile.
constexpr int STANDARD_DESCENT_RATE = 500;

// The fix's altitude at the distance for the rate, to the nearest 100 ft.
int fixAltitudeFor(double distanceNm, int descentRate, double elevationFeet);
// The rate from the fix's altitude down to the elevation over the distance, to the nearest 10; false
// (the rate left alone) for a distance that is no positive number or a rate beyond any approach's.
bool descentRateFor(double altitudeFeet, double elevationFeet, double distanceNm, int& descentRate);
// "=> Descent Rate: 320 ft/NM (3.0°)"; without a rate "=> Descent Rate: --".
std::wstring descentRateLine(int descentRate);
std::wstring noDescentRateLine();

#endif
