#ifndef VANTREL_GDL90RECORDDERIVATION_H
#define VANTREL_GDL90RECORDDERIVATION_H

#include "EfficientLowPassFilter.h"
#include "GDL90Calibration.h"
#include "ISensor.h"
#include "ISensorData.h"

#include <vector3d.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

class GDL90MessageStore;
class SensorRecordSet;

// Turns the fresh GDL90 messages into a GDL90 sensor's records of every type but traffic and UAT
// uplinks: several messages can supply one record, in a fixed order of preference, and some values
// are filtered over time. It keeps the state that spans updates (filters, the last headings and
// the last static pressure).
class GDL90RecordDerivation {
 public:
  // The Talos flavour takes no ownship reports for headings, position, speeds or pressure; the
  // Levil flavour ignores the geometric altitude its devices send without a fix.
  GDL90RecordDerivation(bool talos, bool levil);

  // Writes the records from the messages fresh at `now` (seconds); `nowMs` stamps them.
  void derive(const GDL90MessageStore& messages, SensorRecordSet& records, const GDL90Calibration& calibration,
              double now, uint32_t nowMs);

  // The long name of the device from its identification; empty until one arrived.
  const std::string& getRemoteDeviceName() const { return remoteDeviceName; }
  // Radians.
  double getCurrentRoll() const { return currentRoll; }
  double getCurrentPitch() const { return currentPitch; }
  double getCurrentYaw() const { return currentYaw; }

 private:
  // A heading value with the time its source stops being fresh; without a number when none.
  struct RememberedAngle {
    double value = std::numeric_limits<double>::quiet_NaN();
    double expiry = 0;
    bool isSet() const { return !std::isnan(value); }
  };
  // What one derivation found out, handed between its steps.
  struct Pass;

  template <typename Record>
  void write(ISensorData::Type type, ISensor::WarningLevel level, const std::function<void(Record&)>& fill);
  void readIdentity(Pass& pass);
  void deriveGNSS(Pass& pass);
  void deriveRollAndPitch(Pass& pass);
  void collectHeadings(Pass& pass);
  void deriveAttitudeAndHeading(Pass& pass);
  void deriveAcceleration(Pass& pass);
  void deriveTurnRate(Pass& pass);
  void deriveAirspeed(Pass& pass);
  void deriveVerticalSpeedAndPressures(Pass& pass);
  void deriveAltitude(Pass& pass);
  void deriveTemperature(Pass& pass);
  void deriveAngleOfAttack(Pass& pass);
  void derivePositionAndSpeeds(Pass& pass);
  void deriveGNSSFromLevilStatus(Pass& pass);
  void stampOrDegrade(const Pass& pass);
  void remember(RememberedAngle& angle, double value, int sourceKind);

  bool talos;
  bool levil;
  const GDL90MessageStore* messages = nullptr;
  SensorRecordSet* records = nullptr;
  uint32_t nowMs = 0;

  EfficientLowPassFilter<double, double> headingRateFilter;
  EfficientLowPassFilter<double, double> verticalSpeedFilter;
  EfficientLowPassFilter<double, double> gyroRateFilter;
  EfficientLowPassFilter<irr::core::vector3d<double>, double> accelerationFilter;
  float lastStaticPressure = 0;  // hPa
  double lastStaticPressureTime = 0;
  double lastHeading = 0;  // degrees
  double lastHeadingTime = 0;
  bool headingSampled = false;
  double currentRoll = 0;
  double currentPitch = 0;
  double currentYaw = 0;
  RememberedAngle lastMagneticHeading;
  RememberedAngle lastTrueHeading;
  RememberedAngle lastTrack;
  std::string remoteDeviceName;
};

#endif
