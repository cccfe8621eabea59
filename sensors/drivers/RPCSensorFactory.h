#ifndef VANTREL_RPCSENSORFACTORY_H
#define VANTREL_RPCSENSORFACTORY_H

#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "RPCSensor.h"
#include "SensorDriverServices.h"

#include <cstdint>
#include <memory>
#include <string>

// Makes network sensors over JSON-RPC. Keys of a sensor section: "ipAddress" (the peer, 127.0.0.1
// when missing), "port" (48753 when missing or no port from 1 to 65535) and "flavor" ("Generic" or
// "Elektra Solar"; "Generic" when missing).
class RPCSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupGUI;
  static constexpr uint16_t defaultPort = 48753;

  // Without `forms` (no screen) there is no settings form.
  RPCSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                   RPCSensor::TerrainSource terrain);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // The settings form over the section; true when the user confirmed it. False without a screen.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupGUI; }
  ISensor* Create() override;
  std::string getName() override { return "RPCSensor"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return RPCSensor::supTypes; }
  bool isDataTypeSupported(ISensorData::Type type) override { return RPCSensor::supports(type); }

  const std::string& getAddress() const { return address; }
  uint16_t getPort() const { return port; }
  const std::string& getFlavorName() const { return flavorName; }

 private:
  SensorDriverServices hub;
  std::unique_ptr<ISettingsFormRunner> forms;
  RPCSensor::TerrainSource terrain;
  std::string address = "127.0.0.1";
  uint16_t port = defaultPort;
  std::string flavorName = "Generic";
};

#endif
