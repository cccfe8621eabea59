#ifndef VANTREL_PROFILEENVIRONMENT_H
#define VANTREL_PROFILEENVIRONMENT_H

#include "IProfileEnvironment.h"

#include <functional>

class Context;

// The profiles' set-up steps on the engine's GUI: the choose-from-list dialog, message boxes and
// the one-frame state text. The device-sensor probe and the first-generation unit's connection
// test belong to libraries above this one, which the start-up hands in: without a probe no device
// sensor is found, without a test the unit is reported as not connected, without network traffic.
class ProfileEnvironment : public IProfileEnvironment {
 public:
  using DeviceSensorProbe = std::function<void(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss)>;

  explicit ProfileEnvironment(Context* context) : context(context) {}

  int chooseFromList(const std::wstring& title, const std::vector<std::wstring>& items) override;
  void showMessage(const std::wstring& text) override;
  void showState(const std::wstring& text) override;
  void probeDeviceSensors(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) override;
  bool connectFirstGenerationUnit() override;
  void setUnitConnectionTest(std::function<bool()> test) { unitConnectionTest = std::move(test); }
  void setDeviceSensorProbe(DeviceSensorProbe probe) { deviceSensorProbe = std::move(probe); }

 private:
  Context* context;
  std::function<bool()> unitConnectionTest;
  DeviceSensorProbe deviceSensorProbe;
};

#endif
