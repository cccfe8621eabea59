#ifndef VANTREL_AIRDATA_H
#define VANTREL_AIRDATA_H

#include <vector3d.h>

// Closed formulas of flight physics. Pressures hPa, altitudes m, temperatures degrees Celsius; speeds keep
// the unit of their speed arguments, except those computed from pressures, which are m/s.

// Wind from the difference of the ground and air vectors. direction is where the wind blows from, in
// [0, 360); the returned value equals it.
double calcWind(double& direction, double& speed, double heading, double trueAirspeed, double track,
                double groundSpeed);
double calcTrueAirspeedFromIndicated(double indicatedAirspeed, double staticPressure, double temperature);
double calcTrueAirspeedFromPressure(double totalPressure, double staticPressure, double temperature);
double calcIndicatedAirspeed(double totalPressure, double staticPressure);

// Standard atmosphere; the pressure altitude is the altitude against 1013.25 hPa.
double calcAltitudeFromPressure(double pressure, double seaLevelPressure);
double calcPressureFromAltitude(double altitude, double seaLevelPressure);
// Altitude above mean sea level of a pressure altitude under the altimeter setting.
double convertPressureAltitude2MSL(double pressureAltitude, double seaLevelPressure);
// The sea-level pressure that makes the pressure read that altitude.
double calcSeaLevelPressure(double altitude, double pressure);

// Glide-slope frequency paired with an ILS localizer frequency (Hz); 0 for a frequency that is no
// localizer channel. Hertz below a whole kilohertz are ignored.
unsigned long getGlideSlopeFrequency(unsigned long localizerFrequency);

// Attitude shown by the attitude indicator from the aircraft's forward and up directions in the flat frame.
// Pitch is positive nose up; bank positive right wing down, in [-90, 270]; heading in [0, 360).
double CalcIndicatedPitch(const irr::core::vector3df& forward, const irr::core::vector3df& up);
double CalcIndicatedRoll(const irr::core::vector3df& forward, const irr::core::vector3df& up);
double CalcHeading(const irr::core::vector3df& forward, const irr::core::vector3df& unused);

#endif
