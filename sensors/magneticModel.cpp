/*
 * Holds one field model for the whole run and describes the field at a place as three
 * perpendicular unit vectors. createMagTransform evaluates the shared model and hands the vector
 * to magneticFieldFrame; the variation and inclination functions need only row 2 of the result,
 * and calcTrueHeading goes through the whole chain.
 */
#include "magneticModel.h"

#include "WMMCoefficients.h"
#include "WorldMagneticModel.h"
#include "diagnostics.h"
#include "timing.h"

#include <vector3d.h>

#include <cmath>
#include <ctime>

namespace {

using Vector = irr::core::vector3d<double>;

// WMM2025 takes over from WMM2020 at its epoch.
constexpr double WMM2025_EPOCH = 2025.0;

// The UTC year of the system clock plus the day of the year, counted from 0, over 365.
double currentDecimalYear() {
  const time_t now = static_cast<time_t>(getEpochSecs());
  tm utc{};
  gmtime_r(&now, &utc);
  return 1900 + utc.tm_year + utc.tm_yday / 365.0;
}

// The model of today's date once per run; the initialisation of a function's static is itself
// thread-safe, and after it every thread only reads the model.
const WorldMagneticModel& todaysModel() {
  static const WorldMagneticModel model = [] {
    const double year = currentDecimalYear();
    diag("decimalYear: %g\n", year);
    return magneticModelFor(year);
  }();
  return model;
}

// A zero, infinite or NaN length gives the zero vector, which magneticFieldFrame tests for.
Vector unitOrZero(const Vector& v) {
  const double length = v.getLength();
  return length > 0 && std::isfinite(length) ? v * (1 / length) : Vector(0, 0, 0);
}

void setRow(Matrix<3, 3, double>& matrix, unsigned int row, const Vector& v) {
  matrix(row, 0) = v.X;
  matrix(row, 1) = v.Y;
  matrix(row, 2) = v.Z;
}

}  // namespace

const char* const* wmmCoefficientsFor(double decimalYear) {
  return decimalYear >= WMM2025_EPOCH ? wmm2025CofFile : wmmCofFile;
}

WorldMagneticModel magneticModelFor(double decimalYear) {
  WorldMagneticModel model(wmmCoefficientsFor(decimalYear));
  model.setDate(decimalYear);
  if (decimalYear >= model.getValidUntil()) {
    diag("Magnetic model %s is valid until %.1f; the magnetic variation for %.2f is extrapolated\n",
         model.getName().c_str(), model.getValidUntil(), decimalYear);
  }
  return model;
}

Matrix<3, 3, double> createMagTransform(const ChartPosition& position, double height) {
  // The height goes from metres to kilometres for the model.
  return magneticFieldFrame(todaysModel().field(position.longitude, position.latitude, height / 1000));
}

Matrix<3, 3, double> magneticFieldFrame(const GeomagneticVector& field) {
  // The model's down component changes sign because y points up here.
  const Vector n = unitOrZero(Vector(field.east, -field.down, field.north));
  Matrix<3, 3, double> frame(IDENTITY);
  if (n.getLengthSQ() == 0) return frame;
  // Takes from the up vector its part along n. For n = (0, -0.8, 0.6) this leaves (0, 0.36, 0.48),
  // scaled to (0, 0.6, 0.8).
  Vector m = unitOrZero(Vector(0, 1, 0) - n * n.Y);
  if (m.getLengthSQ() == 0) m = Vector(0, 0, 1);
  setRow(frame, 0, m.crossProduct(n));
  setRow(frame, 1, m);
  setRow(frame, 2, n);
  return frame;
}

// Equal east and north parts give 45 degrees; the identity frame of a zero field gives 0.
double calcMagneticVariation(const Matrix<3, 3, double>& frame) { return std::atan2(frame(2, 0), frame(2, 2)); }

double calcMagneticInclination(const Matrix<3, 3, double>& frame) {
  return std::atan2(frame(2, 1), std::sqrt(frame(2, 0) * frame(2, 0) + frame(2, 2) * frame(2, 2)));
}

double calcTrueHeading(const ChartPosition& position, double magneticHeading) {
  return magneticHeading + calcMagneticVariation(createMagTransform(position, 0)) * 180 / M_PI;
}
