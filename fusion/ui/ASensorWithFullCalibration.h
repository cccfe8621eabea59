#ifndef VANTREL_ASENSORWITHFULLCALIBRATION_H
#define VANTREL_ASENSORWITHFULLCALIBRATION_H

#include "ASensorWithAutopilot.h"

#include <memory>

class CalibrationScreen;
class Context;
class IModalScreenHost;
class ISensorFactory;
class ISensorFusion;
class SensorManager;

// The base of a sensor whose fusion can be calibrated for its installation: calibrating opens the
// full-screen calibration (CalibrationScreen, run by CalibrationRun) over the fusion the derived
// sensor sets. The screen is built hidden with the sensor when the context has an engine device;
// without one, or without a fusion, calibrating starts nothing.
class ASensorWithFullCalibration : public ASensorWithAutopilot {
 public:
  // The factory's name is the section of the autopilot settings. The hub keeps the sensors running
  // while the screen is open; the screen host serves its loop. Either may be null.
  ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot, ISensorFactory* factory,
                             std::string lineEnd, double periodOverride, SensorManager* hub,
                             IModalScreenHost* screenHost);
  ~ASensorWithFullCalibration() override;

  // Whether the screen offers the autopilot settings.
  void setShowAutopilotSettings(bool show);
  bool getShowAutopilotSettings() const { return showAutopilotSettings; }
  // Offers the derived sensor's extra function on the screen under the text.
  void enableExtraButton(const wchar_t* text);
  // Runs the calibration until the pilot leaves it; false at once without a fusion or a screen.
  bool OnCalibrate() override;
  // Rebuilds the screen for the new size and orientation.
  void OnScreenChanged() override;
  virtual void OnExtraButtonPressed() {}

  CalibrationScreen* getCalibrationScreen() const { return screen.get(); }

 protected:
  Context* context;
  ISensorFusion* sensorFusion = nullptr;

 private:
  SensorManager* hub;
  IModalScreenHost* screenHost;
  std::unique_ptr<CalibrationScreen> screen;
  bool showAutopilotSettings = false;
};

#endif
