#ifndef VANTREL_INSTALLATIONCALIBRATION_H
#define VANTREL_INSTALLATIONCALIBRATION_H

#include "IInstallationCalibration.h"
#include "SensorDriverServices.h"

#include <memory>

class CalibrationScreen;
class Context;
class IModalScreenHost;
class IPanelNotices;

// The installation calibration on its full-screen window (CalibrationScreen, built hidden), one run
// of it at a time (CalibrationRun).
class InstallationCalibration : public IInstallationCalibration {
 public:
  // The screen's instruments show the hub's flight data and sensors, its messages go to the hub's
  // panel notices; the screen host serves its loop. Each may be null. Null without an engine device.
  static std::unique_ptr<IInstallationCalibration> forContext(Context* context, const SensorDriverServices& hub,
                                                              IModalScreenHost* screenHost);

  InstallationCalibration(Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost);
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
  IPanelNotices* panels;
  IModalScreenHost* screenHost;
  std::unique_ptr<CalibrationScreen> screen;
};

#endif
