#ifndef VANTREL_WORLDMAGNETICMODEL_H
#define VANTREL_WORLDMAGNETICMODEL_H

#include <string>
#include <vector>

// The main field in nanotesla in the local geodetic directions.
struct GeomagneticVector {
  double north;
  double east;
  double down;
};

// The World Magnetic Model evaluated with the published algorithm: spherical harmonics of the
// coefficient file's degree, with coefficients moved to a date by their yearly rates. Evaluating
// reads the model only and allocates nothing, so one model serves any number of threads.
class WorldMagneticModel {
 public:
  // Degrees above this are not evaluated (the published model has 12).
  static constexpr int MAX_DEGREE = 12;
  // Each model is released for this many years from its epoch.
  static constexpr double VALID_YEARS = 5;

  // Reads a coefficient file given as text lines ended by a null entry: the header (epoch and
  // model name), then lines "n m g h dg dh" up to a line beginning "9999". The date is the epoch.
  explicit WorldMagneticModel(const char* const* lines);

  // False when the lines held no coefficients or a degree above MAX_DEGREE.
  bool isValid() const { return degree > 0 && degree <= MAX_DEGREE; }
  double getEpoch() const { return epoch; }
  const std::string& getName() const { return name; }
  int getDegree() const { return degree; }
  // The decimal year from which the model only extrapolates.
  double getValidUntil() const { return epoch + VALID_YEARS; }

  // Moves every coefficient to the decimal year: its epoch value plus the years since the epoch
  // times its yearly rate. Dates after the model's five years extrapolate.
  void setDate(double decimalYear);
  // The field at a geodetic place: degrees, height above the WGS-84 ellipsoid in kilometres.
  // All zero for a model that is not valid.
  GeomagneticVector field(double longitude, double latitude, double heightKm) const;

 private:
  void readCoefficients(const char* const* lines);

  double epoch = 0;
  std::string name;
  int degree = 0;
  // Indexed n(n + 1)/2 + m.
  std::vector<double> g, h, dg, dh;
  std::vector<double> schmidt;
  // Moved to the date and multiplied by the Schmidt factors.
  std::vector<double> timedG, timedH;
};

#endif
