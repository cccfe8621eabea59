/*
 * Hands the base class an installation calibration made from the context, the hub and the screen
 * host, built as a base constructor argument and so before this class's own members, and later
 * finds its screen through the finished sensor.
 */
#include "ASensorWithFullCalibration.h"

#include "InstallationCalibration.h"

ASensorWithFullCalibration::ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot,
                                                       ISensorFactory* factory, std::string lineEnd,
                                                       double periodOverride, SensorManager* hub,
                                                       IModalScreenHost* screenHost)
    : ACalibratedSensor(autopilot, factory, std::move(lineEnd), periodOverride,
                        InstallationCalibration::forContext(context, hub, screenHost)),
      context(context) {}

CalibrationScreen* ASensorWithFullCalibration::getCalibrationScreen() const {
  return InstallationCalibration::screenOf(*this);
}
