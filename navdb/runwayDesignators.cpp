/*
 * Turns headings into runway number labels, and flags runways whose stored length does not fit the
 * distance between their thresholds.
 */
#include "runwayDesignators.h"

#include "Runway.h"
#include "convertTo.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

namespace {

constexpr int LOW_DESIGNATOR_ACCURACY = 1;

std::string twoDigits(int n) {
  const std::string text = convertToString(n);
  return text.size() == 1 ? "0" + text : text;
}

}  // namespace

std::string dir2Label(float heading) {
  double a = std::isfinite(heading) ? std::fmod(static_cast<double>(heading), 360.0) : 0.0;
  if (a < 0) a += 360.0;
  const float tenths = static_cast<float>(a / 10.0);
  // Heading 4 gives 0.4 + 0.5, cut to 0 and shown as "36"; 357 gives 36.2 and reaches 36 directly.
  const int n = static_cast<int>(tenths + 0.5);
  return n == 0 ? "36" : twoDigits(n);
}

std::string RunwayDir(int direction) {
  const float tenths = static_cast<float>(direction) / 10.0f + 0.5f;
  return twoDigits(static_cast<int>(tenths));
}

void checkPosLengthAccuracy(Runway& runway) {
  if (!runway.threshold0Known || !runway.threshold1Known || runway.length <= 0) return;
  const double metres = runway.length * units::METRES_PER_FOOT;
  const double difference = std::fabs(calcDistance2(runway.threshold0, runway.threshold1) - metres);
  // The half-length limit decides up to 2000 m, the 1000 m limit beyond. A NaN difference fails
  // both comparisons and so lowers the accuracy as well.
  if (difference < 0.5 * metres && difference < 1000.0) return;
  runway.accuracy = LOW_DESIGNATOR_ACCURACY;
}
