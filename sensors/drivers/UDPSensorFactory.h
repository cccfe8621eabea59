#ifndef VANTREL_UDPSENSORFACTORY_H
#define VANTREL_UDPSENSORFACTORY_H

#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "SensorDriverServices.h"

#include <memory>
#include <string>
#include <vector>

// Makes UDP stream sensors, which receive what another device's UDP forwarder sends. Keys of a
// sensor section: "ipv6", "bindPort" (a number that is no port is reported and binds the system's
// choice, as a missing one does), "bufferSize", "timeOut" (milliseconds) and "senderAddress",
// the one device whose datagrams are taken ("0.0.0.0" takes any; 127.0.0.1 when the key is missing).
class UDPSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupDescriptor;
  static const char* const defaultSenderAddress;

  // Without `forms` (no screen) there is no settings form.
  UDPSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // The settings form over the section; true when the user confirmed it. False without a screen.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupDescriptor; }
  ISensor* Create() override;
  std::string getName() override { return "UDP (forwarded data)"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  bool isDataTypeSupported(ISensorData::Type type) override { return true; }

  bool getIpv6() const { return ipv6; }
  int getBindPort() const { return bindPort; }
  int getBufferSize() const { return bufferSize; }
  int getTimeOut() const { return timeOut; }
  const std::string& getSenderAddress() const { return senderAddress; }

 private:
  SensorDriverServices hub;
  std::unique_ptr<ISettingsFormRunner> forms;
  bool ipv6 = false;
  int bindPort = 1991;
  int bufferSize = 1048576;
  int timeOut = 500;
  std::string senderAddress = defaultSenderAddress;
  std::vector<ISensorData::Type> supportedTypes;
};

#endif
