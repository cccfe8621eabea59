/*
 * Does the side view's arithmetic without drawing anything. Airspace limits become pixel rows
 * through Frame::y, and sampleUnder leads from a screen column back to a profile sample. The other
 * functions find the sample nearest a position, snap altitudes, choose grid lines and format event
 * parameters. Nothing is kept between calls except the buffer that the caller passes in.
 */
#include "sideViewGeometry.h"

#include "airData.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace sideview {

namespace {

constexpr double FOOT = units::METRES_PER_FOOT;

// The buffer keeps its largest size to spare allocations, so callers must go by used: entries
// beyond it are left over from earlier calls.
void setSize(std::vector<int>& out, size_t& used, size_t size) {
  if (out.size() < size) out.resize(size);
  used = size;
}

}  // namespace

void fillSideAltitudeArray(std::vector<int>& out, size_t& used, const AirspaceLimit& limit, bool upper, int first,
                           int last, const std::vector<float>& ground, const Frame& frame, double seaLevelPressure) {
  if (limit.feet == -999999 || limit.feet == 0) {
    setSize(out, used, 2);
    out[0] = out[1] = upper ? 0 : static_cast<int>(frame.height);
    return;
  }
  double metres = limit.feet * FOOT;
  if (limit.reference == AirspaceLimit::AGL) {
    const int count = std::max(0, last - first + 1);
    setSize(out, used, static_cast<size_t>(std::max(2, count)));
    for (int k = 0; k < count; ++k) {
      const size_t sample = static_cast<size_t>(first + k);
      // An index outside the profile takes the lowest ground; a negative one does too, as the cast
      // makes it huge.
      const double height = sample < ground.size() ? ground[sample] : frame.minGround;
      out[static_cast<size_t>(k)] = static_cast<int>(frame.y(height + metres));
    }
    // An edge needs two values: a single sample is doubled, and with no samples both stand at the
    // limit above the lowest ground.
    if (count < 2) out[1] = count == 1 ? out[0] : static_cast<int>(frame.y(frame.minGround + metres));
    if (count == 0) out[0] = out[1];
    return;
  }
  if (limit.reference == AirspaceLimit::FL) metres = convertPressureAltitude2MSL(metres, seaLevelPressure);
  setSize(out, used, 2);
  out[0] = out[1] = static_cast<int>(frame.y(metres));
}

unsigned nearestSample(const std::vector<ChartPosition>& positions, const ChartPosition& position, double* distance) {
  unsigned best = 0;
  // Without positions the reported distance is infinite, which tells that case from a real sample
  // 0.
  double bestDistance = positions.empty() ? std::numeric_limits<double>::infinity() : calcDistance2(positions[0], position);
  for (unsigned i = 1; i < positions.size(); ++i) {
    const double d = calcDistance2(positions[i], position);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (distance) *distance = bestDistance;
  return best;
}

std::unordered_map<std::string, std::string> positionEventParameters(const ChartPosition& position) {
  const auto text = [](double degrees) {
    std::ostringstream out;
    // The classic locale keeps the decimal point whatever the global locale is.
    out.imbue(std::locale::classic());
    out << degrees;
    return out.str();
  };
  return {{"longitude", text(position.longitude)}, {"latitude", text(position.latitude)}};
}

int sampleUnder(int x, int left, int width, unsigned count) {
  if (width <= 0 || x < left || x >= left + width) return -1;
  // Widened before multiplying so that the product cannot overflow an int. With width 200 and 10
  // samples, 50 pixels from the left give 500 / 200, sample 2.
  const long long i = static_cast<long long>(x - left) * count / width;
  return i < count ? static_cast<int>(i) : -1;
}

double snapKnobAltitude(double altitude, double minGround, units::LengthUnit unit) {
  const double a = std::max(altitude, minGround);
  // For example, 1312 ft is 5.25 steps, rounds to 5 and becomes 1250 ft, returned in metres.
  if (unit == units::FEET) return std::round(a / FOOT / 250.0) * 250.0 * FOOT;
  if (unit == units::METRES) return std::round(a / 100.0) * 100.0;
  return a;
}

std::vector<int> gridLinesFeet(double minGround, double range, double top) {
  std::vector<int> lines;
  // A range of 32000 ft gives 6.4, cut to 6, so lines stand 6000 ft apart; 3000 ft gives 0 and the
  // minimum of 1000 applies.
  const int step = std::max(1000, static_cast<int>(range / FOOT / 5 / 1000) * 1000);
  const double topFeet = top / FOOT;
  // Lowest ground at 1300 ft puts the first line at 2000 ft.
  for (double a = (static_cast<int>(minGround / FOOT) / 1000 + 1) * 1000.0; a < topFeet; a += step)
    lines.push_back(static_cast<int>(a));
  return lines;
}

}  // namespace sideview
