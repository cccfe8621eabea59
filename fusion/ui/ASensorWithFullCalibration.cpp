#include "ASensorWithFullCalibration.h"

#include "CalibrationRun.h"
#include "CalibrationScreen.h"
#include "Context.h"
#include "ISensorFactory.h"
#include "SensorManager.h"

ASensorWithFullCalibration::ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot,
                                                       ISensorFactory* factory, std::string lineEnd,
                                                       double periodOverride, SensorManager* hub,
                                                       IModalScreenHost* screenHost)
    : ASensorWithAutopilot(autopilot, factory->getName(), std::move(lineEnd), periodOverride),
      context(context),
      hub(hub),
      screenHost(screenHost) {
  if (context && context->getIrrlichtDevice()) {
    // The instruments show the hub's copy, which the calibration's loop renews at every step.
    screen = std::make_unique<CalibrationScreen>(context, hub);
  }
}

ASensorWithFullCalibration::~ASensorWithFullCalibration() = default;

void ASensorWithFullCalibration::setShowAutopilotSettings(bool show) {
  showAutopilotSettings = show;
  if (screen) screen->setAutopilotButtonVisible(show);
}

void ASensorWithFullCalibration::enableExtraButton(const wchar_t* text) {
  if (screen) screen->enableExtraButton(text);
}

bool ASensorWithFullCalibration::OnCalibrate() {
  if (!sensorFusion || !screen) return false;
  CalibrationRun::Hosts hosts;
  hosts.screens = screenHost;
  hosts.panels = hub ? hub->getServices().panels : nullptr;
  CalibrationRun(context, *this, *screen, *sensorFusion, hosts).run();
  return true;
}

void ASensorWithFullCalibration::OnScreenChanged() {
  if (screen) screen->rebuild();
}
