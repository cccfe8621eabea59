#ifndef VANTREL_TRAFFIC3D_H
#define VANTREL_TRAFFIC3D_H

#include <string>

// Traffic is drawn in the 3D view up to 25 nautical miles away, metres.
constexpr double TRAFFIC_RANGE_3D = 46300;

// A target's height over the own aircraft in whole tens of the user's unit, halves away from zero,
// with its sign: "+1230", "+0", "-10". Written into the string given, whose room is reused, as it is
// drawn for every target in every frame.
void trafficHeightText3D(double metresAbove, double metresPerUnit, std::wstring& text);
// Whether a target that far (metres) is drawn.
inline bool isTrafficInRange3D(double distance) { return distance <= TRAFFIC_RANGE_3D; }

#endif
