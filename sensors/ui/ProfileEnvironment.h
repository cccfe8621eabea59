#ifndef VANTREL_PROFILEENVIRONMENT_H
#define VANTREL_PROFILEENVIRONMENT_H

#include "IProfileEnvironment.h"

#include <functional>

class Context;

// The profiles' set-up steps on the engine's GUI: the choose-from-list dialog, message boxes and
// the one-frame state text. The device-sensor probe belongs to the fusion part, which this build
// does not have yet: the probe finds no device sensors. The first-generation unit's connection test
// is given by the start-up, which knows the unit's clients; without it the unit is reported as not
// connected, without any network traffic.
class ProfileEnvironment : public IProfileEnvironment {
 public:
  explicit ProfileEnvironment(Context* context) : context(context) {}

  int chooseFromList(const std::wstring& title, const std::vector<std::wstring>& items) override;
  void showMessage(const std::wstring& text) override;
  void showState(const std::wstring& text) override;
  void probeDeviceSensors(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) override;
  bool connectFirstGenerationUnit() override;
  void setUnitConnectionTest(std::function<bool()> test) { unitConnectionTest = std::move(test); }

 private:
  Context* context;
  std::function<bool()> unitConnectionTest;
};

#endif
