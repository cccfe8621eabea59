#ifndef VANTREL_SIDEVIEWGEOMETRY_H
#define VANTREL_SIDEVIEWGEOMETRY_H

// Where the side view puts a profile's samples and altitudes in its panel, and the values it sends
// and snaps. Panel-local pixels: the origin at the upper left corner, y down; altitudes in metres
// above mean sea level; the lowest ground at the lower edge and the scale's top at the upper edge.

#include "ChartPosition.h"
#include "UnitConverter.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sideview {

// The vertical frame of one frame's drawing.
struct Frame {
  double width = 0.0;
  double height = 0.0;
  double minGround = 0.0;
  // The scale's top over the lowest ground; the frame can be drawn only when it is positive.
  double range = 0.0;

  bool isDrawable() const { return width > 0.0 && height > 0.0 && range > 0.0; }
  // Sample i of n: the first at the left edge, the last one sample width short of the right edge.
  double x(double sample, unsigned count) const { return count ? sample / count * width : 0.0; }
  double y(double altitude) const { return height - (altitude - minGround) * height / range; }
  // The altitude at panel-local y.
  double altitudeAt(double localY) const { return minGround - (localY - height) * range / height; }
};

// An airspace's limit as stored: feet, and its reference.
struct AirspaceLimit {
  enum Reference { AGL = 0, MSL = 1, FL = 2 };
  int feet = 0;
  int reference = MSL;
};

// The y values of an airspace band's edge over samples first to last of the profile (ground
// heights given): a limit of 0 or -999999 feet lies on the panel's edge (upper: y 0, lower: y H);
// an AGL limit follows the ground sample by sample; MSL and FL limits (FL through the sea-level
// pressure in hPa) are level. At least two values; out is reused and only grows.
void fillSideAltitudeArray(std::vector<int>& out, size_t& used, const AirspaceLimit& limit, bool upper, int first,
                           int last, const std::vector<float>& ground, const Frame& frame, double seaLevelPressure);

// The index of the sample nearest to the position (the first of equal ones; 0 with fewer than two
// samples), and its distance in metres.
unsigned nearestSample(const std::vector<ChartPosition>& positions, const ChartPosition& position, double* distance);

// The parameters of the "gotoPos" panel event: longitude and latitude with six significant digits.
std::unordered_map<std::string, std::string> positionEventParameters(const ChartPosition& position);

// The sample under screen x of a panel from left, width wide, with count samples; -1 outside.
int sampleUnder(int x, int left, int width, unsigned count);

// A dragged altitude knob's altitude snapped in the user's unit: 250 ft steps in feet, 100 m steps
// in metres, as it is otherwise; never below the lowest ground.
double snapKnobAltitude(double altitude, double minGround, units::LengthUnit unit);

// The altitudes in feet of the grid lines, from the first whole thousand above the lowest ground
// up to the top, at least 1000 ft apart and about five over the range.
std::vector<int> gridLinesFeet(double minGround, double range, double top);

}  // namespace sideview

#endif
