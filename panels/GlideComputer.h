#ifndef VANTREL_GLIDECOMPUTER_H
#define VANTREL_GLIDECOMPUTER_H

#include "IAircraft.h"
#include "glideFigures.h"

#include <cstdint>
#include <string>
#include <vector>

// What the glide computer reads in one frame.
struct GlideInputs {
  // A procedure is followed; its remaining length in nautical miles.
  bool hasTarget = false;
  double remainingNM = 0.0;
  // The destination's name: "n/A" when unknown, "-" when it is no chart element.
  std::wstring destination = L"n/A";
  // The destination is an airport of known elevation (feet).
  bool isAirport = false;
  double elevationFeet = 0.0;
  bool altitudeValid = false;
  double altitude = 0.0;  // metres
  bool groundSpeedValid = false;
  double groundSpeed = 0.0;  // knots
  bool verticalSpeedValid = false;
  double verticalSpeed = 0.0;  // metres per second, positive climbing
  bool hasAircraft = false;
  GlidePerformance aircraft;
};

// One cell of the table: its row (0 to 8), first column (0 to 3), column count and text.
struct GlideCell {
  int row;
  int column;
  int span;
  std::wstring text;
};

// The glide computer's table: current and averaged vertical speed and glide ratio, the aircraft's
// glide speeds, and the altitude left over the destination at the current, averaged and best glide
// ratio, each also degraded to 75, 50 and 25 %. It keeps the averages over the frames.
class GlideComputer {
 public:
  GlideComputer(glidefigures::Units units, int averageTimeSpanMs) : units(units), averageTimeSpan(averageTimeSpanMs) {}

  // The cells of this frame, row by row, left to right; now: milliseconds.
  std::vector<GlideCell> update(const GlideInputs& in, uint32_t now);

 private:
  std::vector<GlideCell> altitudeRows(bool valid, double altitude, double remainingNM, double elevationFeet,
                                      const double ratios[3]) const;

  glidefigures::Units units;
  int averageTimeSpan;
  glidefigures::Samples verticalSpeedSamples;
  glidefigures::Samples groundSpeedSamples;
};

#endif
