#ifndef VANTREL_UDPFORWARDERFACTORY_H
#define VANTREL_UDPFORWARDERFACTORY_H

#include "ISensorData.h"
#include "ISensorForwarderFactory.h"
#include "ISettingsFormRunner.h"
#include "SensorDriverServices.h"

#include <map>
#include <memory>
#include <string>

class ISensor;

// Makes UDP forwarders of the current default sensors. Keys of a forwarder section: "Ipv6",
// "Broadcast", "TargetAddress" (used without broadcast) and "TargetPort". The default sensors are
// taken when the set-up is read or edited; a default chosen later reaches no forwarder made before.
class UDPForwarderFactory : public ISensorForwarderFactory {
 public:
  static const wchar_t* const setupDescriptor;

  // Without `forms` (no screen) there is no settings form.
  UDPForwarderFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms);

  // The settings form, always starting from the defaults; true when the user confirmed it. False
  // without a device.
  bool setup() override;
  // Takes the default sensors and the section's four keys; a missing flag reads as false, a missing
  // port (or a number that is no port, which is reported) as 0 and a missing address as empty.
  // Always true.
  bool loadSetupFromIni(IniFile* ini, const std::string& section) override;
  bool saveSetupToIni(IniFile* ini, const std::string& section) override;
  ISensorForwarder* Create() override;
  std::string getName() override { return "UDP"; }

  // The hub's current default sensor of every type but the null sensor.
  void recalculateTypeMapping();
  const std::map<ISensorData::Type, ISensor*>& getTypeMapping() const { return typeMapping; }
  bool getIpv6() const { return ipv6; }
  bool getBroadcast() const { return broadcast; }
  const std::string& getTargetAddress() const { return targetAddress; }
  int getTargetPort() const { return targetPort; }

 private:
  SensorDriverServices hub;
  std::unique_ptr<ISettingsFormRunner> forms;
  std::map<ISensorData::Type, ISensor*> typeMapping;
  bool ipv6 = false;
  bool broadcast = true;
  std::string targetAddress = "255.255.255.255";
  int targetPort = 1991;
};

#endif
