#ifndef VANTREL_GDL90SENSORFACTORY_H
#define VANTREL_GDL90SENSORFACTORY_H

#include "GDL90Sensor.h"
#include "IGDL90SensorUI.h"
#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "SensorDriverServices.h"
#include "SensorHubAutopilotHost.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Makes GDL90 sensors from a sensor section: the device family (flavour) and the source, a UDP
// port or a serial device. Keys: "port", "flavor" (Generic, Talos, Levil, PilotAware or uAvionix;
// any other text is Generic), "useSerial", "deviceNode", "baudRate", and the addresses the Talos
// and Levil flavours talk to: "talosAddress" (the only sender taken, 0.0.0.0 any), "talosUdpPort",
// "talosTcpPort", "levilAddress", "levilPort".
class GDL90SensorFactory : public ISensorFactory {
 public:
  static const char* const name;
  static const std::vector<ISensorData::Type> supportedTypes;
  static const wchar_t* const setupDescriptor;
  // The sensor unit the calibration dialog offers (key "shopPage").
  static const char* const defaultShopPage;

  // Makes a new sensor's message boxes and calibration dialog.
  using ScreensMaker = std::function<std::unique_ptr<IGDL90SensorUI>(GDL90Sensor::Flavor flavor, const std::string& shopPage)>;

  // Without a screen `forms` and `screens` are null: no settings form, and sensors without dialogs.
  GDL90SensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms, ScreensMaker screens);
  ~GDL90SensorFactory() override;
  GDL90SensorFactory(const GDL90SensorFactory&) = delete;
  GDL90SensorFactory& operator=(const GDL90SensorFactory&) = delete;

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // Runs the settings form on the section; true when the user confirmed it.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupDescriptor; }
  ISensor* Create() override;
  std::string getName() override { return name; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  bool isDataTypeSupported(ISensorData::Type type) override;

  GDL90Sensor::Flavor getFlavor() const { return flavor; }
  const GDL90Sensor::Source& getSource() const { return source; }

 private:
  SensorDriverServices hub;
  std::unique_ptr<ISettingsFormRunner> forms;
  ScreensMaker screens;
  SensorHubAutopilotHost autopilot;
  std::array<bool, ISensorData::TYPE_COUNT> supported{};
  GDL90Sensor::Flavor flavor = GDL90Sensor::GENERIC;
  GDL90Sensor::Source source;
  std::string shopPage = defaultShopPage;
};

// The flavour a stored "flavor" text names; anything but the exact names is Generic.
GDL90Sensor::Flavor gdl90FlavorFromText(const std::string& text);

#endif
