#ifndef VANTREL_ASIMULATORSENSORFACTORY_H
#define VANTREL_ASIMULATORSENSORFACTORY_H

#include "ISensorFactory.h"

#include <memory>
#include <string>

class CommonIniEditor;
class Context;
class IModalScreenHost;
class IUserNotice;
class SensorManager;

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

  const std::string& getSenderAddress() const { return senderAddress; }
  // The settings form while setup runs, else null.
  CommonIniEditor* getOpenForm() const { return openForm; }

 protected:
  ASimulatorSensorFactory(Context* context, SensorManager* hub, IModalScreenHost* screenHost);

  SensorManager* hub;
  // The sensors' message boxes; null without a device.
  std::unique_ptr<IUserNotice> notice;

 private:
  Context* context;
  IModalScreenHost* screenHost;
  std::string senderAddress = defaultSenderAddress;
  CommonIniEditor* openForm = nullptr;
};

#endif
