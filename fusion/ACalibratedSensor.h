#ifndef VANTREL_ACALIBRATEDSENSOR_H
#define VANTREL_ACALIBRATEDSENSOR_H

#include "ASensorWithAutopilot.h"
#include "IInstallationCalibration.h"

#include <memory>
#include <string>

class ISensorFactory;
class ISensorFusion;

// The base of a sensor whose fusion can be calibrated for its installation: calibrating runs the
// calibration the program's GUI gave (none without an engine device) over the fusion the derived
// sensor sets; without either, calibrating starts nothing.
class ACalibratedSensor : public ASensorWithAutopilot {
 public:
  // The factory's name is the section of the autopilot settings.
  ACalibratedSensor(IAutopilotHost* autopilot, ISensorFactory* factory, std::string lineEnd, double periodOverride,
                    std::unique_ptr<IInstallationCalibration> calibration);
  ~ACalibratedSensor() override;

  // Whether the calibration offers the autopilot settings.
  void setShowAutopilotSettings(bool show);
  bool getShowAutopilotSettings() const { return showAutopilotSettings; }
  // Offers the derived sensor's extra function on the calibration under the text.
  void enableExtraButton(const wchar_t* text);
  // Runs the calibration until the pilot leaves it; false at once without a fusion or a calibration.
  bool OnCalibrate() override;
  // Rebuilds the calibration's screen for the new size and orientation.
  void OnScreenChanged() override;
  virtual void OnExtraButtonPressed() {}

  IInstallationCalibration* getCalibration() const { return calibration.get(); }

 protected:
  ISensorFusion* sensorFusion = nullptr;

 private:
  std::unique_ptr<IInstallationCalibration> calibration;
  bool showAutopilotSettings = false;
};

#endif
