#ifndef VANTREL_IINSTALLATIONCALIBRATION_H
#define VANTREL_IINSTALLATIONCALIBRATION_H

class ACalibratedSensor;
class ISensorFusion;

// The full-screen calibration of a sensor's installation angles, which the program's GUI makes for
// a calibrated sensor: the sensor stays data, its screen lives with the screens.
class IInstallationCalibration {
 public:
  virtual ~IInstallationCalibration() = default;
  // Whether the screen offers the autopilot settings.
  virtual void setAutopilotButtonVisible(bool visible) = 0;
  // Offers the sensor's extra function on the screen under the text.
  virtual void enableExtraButton(const wchar_t* text) = 0;
  // Runs the calibration of the sensor's fusion until the pilot leaves it.
  virtual void run(ACalibratedSensor& sensor, ISensorFusion& fusion) = 0;
  // Rebuilds the screen for the new size and orientation.
  virtual void rebuild() = 0;
};

#endif
