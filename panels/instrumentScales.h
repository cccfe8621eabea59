#ifndef VANTREL_INSTRUMENTSCALES_H
#define VANTREL_INSTRUMENTSCALES_H

#include "IAircraft.h"

// How the flight instruments turn a value into a pointer's angle or a marker's offset. Gauge
// angles are degrees clockwise from 12 o'clock; the drawer turns counter-clockwise for positive
// rotations, so the instruments hand it the negated gauge angle where they say so.

// The speeds of an airspeed scale and its coloured bands; knots or the display unit as each
// function says. vsse 0 or below: no blue line.
struct SpeedScale {
  int scaleMin;
  int scaleMax;
  int vs;
  int vno;
  int vne;
  int vsse;
  int vso;
  int vfe;
};

// The scale in knots for a profile: from 70 % of Vso to Vne, each rounded to the nearest ten
// (halves up); without a profile the fixed scale of 40 to 200 with its standard bands.
SpeedScale speedScaleOfProfile(const VSpeeds* profile);
// The scale in a display unit: each speed times the factor from knots, truncated; the ends moved
// to the next multiple of ten above (40 kt gives 50), so the scale never starts at its lowest band.
SpeedScale speedScaleInUnit(const SpeedScale& knots, double factorFromKnots);
// The gauge angle of a speed in the scale's unit: the scale from 20 to 340 degrees, spread by the
// exponent fallOff; below the scale a straight ramp from 0 degrees at speed 0; 340 for every speed
// when the scale is empty (lo >= hi).
double speedAngle(double speed, int lo, int hi, double fallOff);

// The vertical speed indicator's deflection from 9 o'clock: a quarter turn at 1500 ft/min, towards
// a half turn for large rates, negative for a descent.
double verticalSpeedDeflection(double feetPerMinute);
// The drawer's rotation of the vertical speed needle.
float verticalSpeedNeedleRotation(double feetPerMinute);

// The share of the measured acceleration along the lateral axis (x over the vector's length); 0
// for a vector of no length.
double lateralShare(double x, double y, double z);
// The turn coordinator's ball offset as a share of its square's width: towards 0.3359.
double turnBallOffset(double lateral);
// The drawer's rotation of the turn coordinator's aircraft symbol: 20 degrees of bank at 3 deg/s,
// towards 90; a right turn banks it clockwise.
float turnSymbolRotation(double degreesPerSecond);

// The slip indicator's area inside a panel rectangle: its side margins (mh), top margin (mv) and
// size, keeping the aspect width / height.
struct SlipArea {
  int mh;
  int mv;
  int width;
  int height;
};
constexpr float SLIP_ASPECT = 5.2605634f;
constexpr float SLIP_PREVIEW_ASPECT = 3.6440678f;
SlipArea slipArea(int width, int height, float aspect);
// The turn-rate marker's offset from the middle on a scale 747 wide (28 per deg/s up to 6, then
// compressed towards 373), scaled to the area's width.
int slipTurnOffset(double degreesPerSecond, int areaWidth);

// The load factor of an acceleration record's Y component (m/s², -9.81 in level flight).
double loadFactorOf(double y);
// The g-meter's needle angle: 27 degrees per g from 90 up to 5 g either way, then compressed
// towards half a turn from 90.
double gMeterAngle(double loadFactor);

#endif
