#ifndef VANTREL_INSTALLATIONCALIBRATION_H
#define VANTREL_INSTALLATIONCALIBRATION_H

#include "IInstallationCalibration.h"

#include <memory>

class CalibrationScreen;
class Context;
class IModalScreenHost;
class SensorManager;

// The installation calibration on its full-screen window (CalibrationScreen, built hidden), one run
// of it at a time (CalibrationRun).
class InstallationCalibration : public IInstallationCalibration {
 public:
  // The hub keeps the sensors running while the screen is open; the screen host serves its loop.
  // Either may be null. Null without an engine device.
  static std::unique_ptr<IInstallationCalibration> forContext(Context* context, SensorManager* hub,
                                                              IModalScreenHost* screenHost);

  InstallationCalibration(Context* context, SensorManager* hub, IModalScreenHost* screenHost);
  ~InstallationCalibration() override;
  InstallationCalibration(const InstallationCalibration&) = delete;
  InstallationCalibration& operator=(const InstallationCalibration&) = delete;

  void setAutopilotButtonVisible(bool visible) override;
  void enableExtraButton(const wchar_t* text) override;
  void run(ACalibratedSensor& sensor, ISensorFusion& fusion) override;
  void rebuild() override;

  CalibrationScreen& getScreen() const { return *screen; }
  // The screen of the sensor's calibration when it is one of these, else null.
  static CalibrationScreen* screenOf(const ACalibratedSensor& sensor);

 private:
  Context* context;
  SensorManager* hub;
  IModalScreenHost* screenHost;
  std::unique_ptr<CalibrationScreen> screen;
};

#endif
