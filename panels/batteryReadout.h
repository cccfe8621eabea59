#ifndef VANTREL_BATTERYREADOUT_H
#define VANTREL_BATTERYREADOUT_H

// The colours and the status text of the battery panel, from the battery's state, charge and
// charge speed.

#include "ISensor.h"

#include <SColor.h>

#include <string>
#include <vector>

// A charge fraction as the panel uses it: within 0 to 1, and 0 for a value that is no number, so
// that a broken reading cannot reach pixel arithmetic.
double batteryFraction(double fill);

// The skins Dark and Light: red up to a fraction of 0.2, yellow at 0.5, green from 0.8 on.
irr::video::SColor batteryRampColor(double fraction);
// The skin Modern Dark: red up to 0.2, yellow at 0.5, green only at 1.0, blended in between.
irr::video::SColor batteryBlendColor(float fraction);
// The Modern Dark colour of supplied level i: its warning level's colour when one was supplied with
// it, else the blend of the level.
irr::video::SColor batteryLevelColor(const std::vector<float>& levels,
                                     const std::vector<ISensor::WarningLevel>& warnings, size_t i);

// The message of a tap on the battery panel. state: 0 unknown, 1 discharging, 2 charging or any
// other status; speed: the change of the fraction per second, null when it is not known;
// minutesAgo: since the speed was last measured.
std::wstring batteryStatusText(int state, double fill, const double* speed, double minutesAgo);

#endif
