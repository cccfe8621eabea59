#ifndef VANTREL_ASENSORWITHFULLCALIBRATION_H
#define VANTREL_ASENSORWITHFULLCALIBRATION_H

#include "ASensorWithAutopilot.h"

class Context;
class ISensorFactory;
class ISensorFusion;

// The base of a sensor whose fusion can be calibrated for its installation. It holds the fusion
// that the sensor unit's AHRS calibration screen drives and whether that screen offers the
// autopilot settings. The calibration screen belongs to the sensor unit link, which this program
// does not have yet: until it joins here, calibrating from the sensor settings starts nothing.
class ASensorWithFullCalibration : public ASensorWithAutopilot {
 public:
  // The factory's name is the section of the autopilot settings.
  ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot, ISensorFactory* factory,
                             std::string lineEnd, double periodOverride);

  void setShowAutopilotSettings(bool show) { showAutopilotSettings = show; }
  bool getShowAutopilotSettings() const { return showAutopilotSettings; }
  // The calibration screen: not part of this program yet.
  bool OnCalibrate() override { return false; }
  void OnScreenChanged() override {}
  virtual void OnExtraButtonPressed() {}

 protected:
  Context* context;
  ISensorFusion* sensorFusion = nullptr;

 private:
  bool showAutopilotSettings = false;
};

#endif
