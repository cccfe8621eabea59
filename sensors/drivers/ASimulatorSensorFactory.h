#ifndef VANTREL_ASIMULATORSENSORFACTORY_H
#define VANTREL_ASIMULATORSENSORFACTORY_H

#include "ASimulatorSensor.h"
#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "IUserNotice.h"
#include "SensorDriverServices.h"

#include <memory>
#include <string>

// The factories of the flight simulators' sensors. Their one setting is the simulator's address
// ("senderAddress"): datagrams from any other sender are refused, "0.0.0.0" takes any, and a
// section without it takes the simulator on this machine (127.0.0.1).
class ASimulatorSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupDescriptor;
  static const char* const defaultSenderAddress;

  ~ASimulatorSensorFactory() override;

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // The settings form over the section; true when the user confirmed it. Without a device there is
  // nothing to ask and the section's settings stand: true.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupDescriptor; }

  const std::string& getSenderAddress() const { return senderAddress; }

 protected:
  // Without a screen `forms` and `notice` are null: no settings form and no message boxes.
  ASimulatorSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                          std::unique_ptr<IUserNotice> notice);

  SensorDriverServices hub;
  // The sensors' message boxes; null without a screen.
  std::unique_ptr<IUserNotice> notice;
  // Shared with every sensor made, so that a reload does not tell of the same taken port again.
  const std::shared_ptr<ASimulatorSensor::TakenPortNotice> takenPort =
      std::make_shared<ASimulatorSensor::TakenPortNotice>();

 private:
  std::unique_ptr<ISettingsFormRunner> forms;
  std::string senderAddress = defaultSenderAddress;
};

#endif
