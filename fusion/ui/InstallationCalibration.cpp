/*
 * Keeps one calibration screen for the life of the object and lends it to one calibration run
 * after another. Button settings and rebuilds go straight to that screen, while run() builds a new
 * CalibrationRun around it and returns when that run ends. The context, panel notices and screen
 * host are plain pointers that are not owned here, so they must outlive the object.
 */
#include "InstallationCalibration.h"

#include "ACalibratedSensor.h"
#include "CalibrationRun.h"
#include "CalibrationScreen.h"
#include "Context.h"

std::unique_ptr<IInstallationCalibration> InstallationCalibration::forContext(Context* context,
                                                                              const SensorDriverServices& hub,
                                                                              IModalScreenHost* screenHost) {
  // Only this factory checks for the device; the constructor does not, so direct construction
  // bypasses the check.
  if (!context || !context->getIrrlichtDevice()) return nullptr;
  return std::make_unique<InstallationCalibration>(context, hub, screenHost);
}

// The instruments show the hub's copy, which the calibration's loop renews at every step.
InstallationCalibration::InstallationCalibration(Context* context, const SensorDriverServices& hub,
                                                 IModalScreenHost* screenHost)
    : context(context),
      panels(hub.panels),
      screenHost(screenHost),
      screen(std::make_unique<CalibrationScreen>(context, hub.flight, hub.sensors)) {}

// Defaulted here because the unique_ptr needs the complete CalibrationScreen, which the header
// only declares.
InstallationCalibration::~InstallationCalibration() = default;

void InstallationCalibration::setAutopilotButtonVisible(bool visible) { screen->setAutopilotButtonVisible(visible); }

void InstallationCalibration::enableExtraButton(const wchar_t* text) { screen->enableExtraButton(text); }

void InstallationCalibration::run(ACalibratedSensor& sensor, ISensorFusion& fusion) {
  CalibrationRun::Hosts hosts;
  hosts.screens = screenHost;
  hosts.panels = panels;
  CalibrationRun(context, sensor, *screen, fusion, hosts).run();
}

void InstallationCalibration::rebuild() { screen->rebuild(); }

CalibrationScreen* InstallationCalibration::screenOf(const ACalibratedSensor& sensor) {
  // The cast also gives null when the sensor has no calibration. The screen returned stays owned
  // by its calibration.
  auto* calibration = dynamic_cast<InstallationCalibration*>(sensor.getCalibration());
  return calibration ? &calibration->getScreen() : nullptr;
}
