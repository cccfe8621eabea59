#ifndef VANTREL_FUSIONSAMPLES_H
#define VANTREL_FUSIONSAMPLES_H

#include "EfficientLowPassFilter.h"
#include "FusionSettings.h"
#include "SampleList.h"
#include "matrix.h"
#include "units.h"

#include <vector3d.h>

class GPS_Data;
class IRawSource;
class PressureDifferenceCalibration;

// The fusion thread's last readings of its current raw-sample source with their availability, the
// pressure filters and the airspeed, and the blurred acceleration, magnetic field and rotation rate
// of its sample lists. A reading that a pass does not get keeps its value and its flag.
class FusionSamples {
 public:
  using Vector = irr::core::vector3d<double>;

  explicit FusionSamples(const FusionSettings& settings);

  // Takes one set of samples from the locked source at `now` (the intake time): temperature and
  // pressures (the pitot-static pair corrected by the calibration's offset), the outside air
  // temperature, the three vectors, the airspeed and the source's matrices.
  void read(IRawSource& source, double now, const PressureDifferenceCalibration& pressureCalibration);
  // Offers the readings of the last intake to the sample lists and takes their blurred values.
  // Without a gyro the turn rate of the fix's track stands in for the rate about the vertical.
  void updateLists(const GPS_Data& fix, double now);

  // Readings.
  static constexpr double STANDARD = units::STANDARD_PRESSURE_HECTOPASCAL;
  double temperature = 0, insidePressure = STANDARD, staticPressure = STANDARD, totalPressure = STANDARD, oat = 0;
  // The pitot-static pair as read, before the offset is removed.
  double uncorrectedStatic = STANDARD, uncorrectedTotal = STANDARD;
  bool temperatureAvailable = false, insidePressureAvailable = false, staticAvailable = false,
       totalAvailable = false, oatAvailable = false;
  // Static and total pressure both read in the last intake: an airspeed exists.
  bool bothPressures = false;
  Vector acc{0, -9.81, 0}, gyro{0, 0, 0}, mag{0, 0, 1};
  bool accAvailable = false, gyroAvailable = false, magAvailable = false;
  double airspeed = 0;  // m/s
  Matrix3x3 integrated;
  Matrix3x3 delta;
  double deltaStart = 0, deltaEnd = 0;
  // The pass time of the last pass that read samples.
  double intakeTime = 0;

  EfficientLowPassFilter<double, double> insidePressureFilter;
  EfficientLowPassFilter<double, double> staticFilter;
  EfficientLowPassFilter<double, double> totalFilter;

  // Blurred values and the times they stand for.
  Vector blurredAcc{0, 0, 0}, blurredMag{0, 0, 0}, blurredGyro{0, 0, 0};
  double blurredAccTime = 0, blurredMagTime = 0, blurredGyroTime = 0;
  // The rate of change of the blurred acceleration, blurred again.
  Vector blurredJerk() { return secondAccList.getDerivative()->calcLastValueBlured(); }

 private:
  void readPressures(IRawSource& source, double now, const PressureDifferenceCalibration& pressureCalibration);
  void computeAirspeed();

  SampleList<Vector> magList;
  SampleList<Vector> accList;
  SampleList<Vector> secondAccList;
  SampleList<Vector> gyroList;
  SampleList<double> trackList;
};

#endif
