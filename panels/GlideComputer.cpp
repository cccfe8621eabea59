/*
 * Fills the glide computer's table from one frame's inputs. update() feeds the two sample lists
 * that persist between frames, derives the current, average and best ratios, and lays out the
 * heading rows. altitudeRows() then adds rows 5 to 8, one for each share of those ratios. The
 * table has 27 cells in every frame; missing inputs change only their texts.
 */
#include "GlideComputer.h"

using namespace glidefigures;

std::vector<GlideCell> GlideComputer::update(const GlideInputs& in, uint32_t now) {
  double current = 0.0;
  double averageVs = 0.0;
  bool ratioValid = false;
  // The average takes in a speed only while it is valid, so gaps add no zeros to the samples. A
  // ratio needs both speeds.
  if (in.verticalSpeedValid) {
    if (in.groundSpeedValid) {
      current = sinkRatio(in.verticalSpeed, in.groundSpeed);
      ratioValid = true;
    }
    averageVs = updateAverage(verticalSpeedSamples, in.verticalSpeed, now, averageTimeSpan);
  }
  double average = 0.0;
  if (in.groundSpeedValid) {
    const double averageGs = updateAverage(groundSpeedSamples, in.groundSpeed, now, averageTimeSpan);
    if (ratioValid) average = sinkRatio(averageVs, averageGs);
  }
  // The profile stores N of 1:N, while the ratios here are height over distance: 40 becomes 0.025.
  // -1 stands for no known best glide.
  const double best = in.hasAircraft && in.aircraft.inverseGlideRatio > 0 ? 1.0 / in.aircraft.inverseGlideRatio : -1.0;

  std::vector<GlideCell> cells = {
      {0, 0, 2, L"VSpeed: " + (in.verticalSpeedValid ? verticalSpeedText(units, in.verticalSpeed) : L"n/A")},
      {0, 2, 2, L"Av. VSpeed: " + verticalSpeedText(units, averageVs)},
      {1, 0, 2, glideRatioText(L"current GR: ", current)},
      {1, 2, 2, glideRatioText(L"average GR: ", average)},
      {2, 0, 2, L"MinSinkSpeed: " + profileSpeedText(units, in.hasAircraft ? in.aircraft.vbe : 0)},
      {2, 2, 2, L"BestGlideSpeed: " + profileSpeedText(units, in.hasAircraft ? in.aircraft.vbg : 0)},
      {3, 0, 4, L"Altitude above destination " + in.destination},
      {4, 0, 1, L"Factor:"},
      {4, 1, 1, L"current:"},
      {4, 2, 1, L"average:"},
      {4, 3, 1, L"best glide:"},
  };
  // The altitudes need a destination airport with known elevation, a valid altitude and a current
  // ratio. One flag covers all three columns, so the best glide column is also left without values
  // when a speed is missing.
  const bool valid = in.hasTarget && in.altitudeValid && in.isAirport && ratioValid;
  // The order must match the headings in columns 1 to 3 of row 4.
  const double ratios[3] = {current, average, best};
  for (GlideCell& cell : altitudeRows(valid, in.altitude, in.remainingNM, in.elevationFeet, ratios))
    cells.push_back(std::move(cell));
  return cells;
}

std::vector<GlideCell> GlideComputer::altitudeRows(bool valid, double altitude, double remainingNM,
                                                   double elevationFeet, const double ratios[3]) const {
  static const double factors[4] = {1.0, 0.75, 0.5, 0.25};
  static const wchar_t* const names[4] = {L"100%", L"75%", L"50%", L"25%"};
  std::vector<GlideCell> cells;
  for (int row = 0; row < 4; ++row) {
    // Column 0 holds the row's label, so the ratios move one column to the right.
    cells.push_back({5 + row, 0, 1, names[row]});
    for (int column = 0; column < 3; ++column) {
      const double metres = altitudeAbove(ratios[column], factors[row], altitude, remainingNM, elevationFeet);
      cells.push_back({5 + row, column + 1, 1, altitudeAboveText(valid, units, metres)});
    }
  }
  return cells;
}
