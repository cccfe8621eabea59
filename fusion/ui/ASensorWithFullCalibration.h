#ifndef VANTREL_ASENSORWITHFULLCALIBRATION_H
#define VANTREL_ASENSORWITHFULLCALIBRATION_H

#include "ACalibratedSensor.h"

class CalibrationScreen;
class Context;
class IModalScreenHost;
class SensorManager;

// A calibrated sensor that makes its full-screen calibration from the context itself, for the
// sensor unit's USB sensor until that one is handed its calibration like the sensor over the
// device's own sensors.
class ASensorWithFullCalibration : public ACalibratedSensor {
 public:
  ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot, ISensorFactory* factory,
                             std::string lineEnd, double periodOverride, SensorManager* hub,
                             IModalScreenHost* screenHost);

  // Null without an engine device.
  CalibrationScreen* getCalibrationScreen() const;

 protected:
  Context* context;
};

#endif
