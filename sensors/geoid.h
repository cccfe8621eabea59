#ifndef VANTREL_GEOID_H
#define VANTREL_GEOID_H

// Heights above mean sea level and above the WGS-84 ellipsoid differ by the geoid undulation,
// taken here from a built-in half-degree grid of the EGM96 model.

// The undulation in metres at the place in degrees (any longitude; latitudes past a pole are
// reflected over it), interpolated bilinearly. Not a number when either coordinate is not finite.
double getInterpolatedUndulation(double longitude, double latitude);
double calcMSLFromWGS84Ellipsoid(double ellipsoidHeight, double longitude, double latitude);
double calcWGS84EllipsoidFromMSL(double mslHeight, double longitude, double latitude);

#endif
