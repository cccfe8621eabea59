/*
 * Passes installation calibration requests on to an owned calibration object that may be null, so
 * the forwarding methods test it first. A run also needs the fusion, which stays null until a
 * derived sensor sets it.
 */
#include "ACalibratedSensor.h"

#include "ISensorFactory.h"

// The factory is dereferenced for its name, so it must not be null.
ACalibratedSensor::ACalibratedSensor(IAutopilotHost* autopilot, ISensorFactory* factory, std::string lineEnd,
                                     double periodOverride, std::unique_ptr<IInstallationCalibration> calibration)
    : ASensorWithAutopilot(autopilot, factory->getName(), std::move(lineEnd), periodOverride),
      calibration(std::move(calibration)) {}

ACalibratedSensor::~ACalibratedSensor() = default;

// The flag is kept even without a calibration, so getShowAutopilotSettings still returns the last
// value set.
void ACalibratedSensor::setShowAutopilotSettings(bool show) {
  showAutopilotSettings = show;
  if (calibration) calibration->setAutopilotButtonVisible(show);
}

void ACalibratedSensor::enableExtraButton(const wchar_t* text) {
  if (calibration) calibration->enableExtraButton(text);
}

bool ACalibratedSensor::OnCalibrate() {
  if (!sensorFusion || !calibration) return false;
  calibration->run(*this, *sensorFusion);
  return true;
}

void ACalibratedSensor::OnScreenChanged() {
  if (calibration) calibration->rebuild();
}
