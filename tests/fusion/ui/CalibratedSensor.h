/*
 * Gives the base class just enough to run its calibration screen in a test. The data methods
 * report nothing: no supported types, null data and no update. A test therefore works through the
 * fusion it hands in, the screen and the count of presses.
 */
#ifndef VANTREL_TEST_CALIBRATEDSENSOR_H
#define VANTREL_TEST_CALIBRATEDSENSOR_H

#include "ACalibratedSensor.h"
#include "InstallationCalibration.h"
#include "SensorDriverServices.h"

#include <string>
#include <vector>

// The least sensor with the calibration screen: the fusion is the test's, and it counts the
// presses of its extra button.
class CalibratedSensor : public ACalibratedSensor {
 public:
  CalibratedSensor(Context* context, IAutopilotHost* autopilot, ISensorFactory* factory,
                   const SensorDriverServices& hub, IModalScreenHost* host, ISensorFusion* fusion)
      : ACalibratedSensor(autopilot, factory, "\r\n", -1.0, InstallationCalibration::forContext(context, hub, host)) {
    // Set once the base is built, so the base's constructor cannot use this fusion yet. It stays
    // the caller's and has to outlive the sensor.
    sensorFusion = fusion;
  }
  CalibrationScreen* getCalibrationScreen() const { return InstallationCalibration::screenOf(*this); }
  std::string getName() override { return "calibrated"; }
  bool Update() override { return false; }
  uint32_t lastTimeUpdated(ISensorData::Type) override { return 0; }
  ISensorData* getData(ISensorData::Type) override { return nullptr; }
  bool isDataTypeSupported(ISensorData::Type) override { return false; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  WarningLevel getWarning(ISensorData::Type) override { return GOOD; }
  void handleAutopilotPackages() override {}
  void OnExtraButtonPressed() override { ++extraPresses; }

  int extraPresses = 0;
};

#endif
