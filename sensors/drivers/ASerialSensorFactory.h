#ifndef VANTREL_ASERIALSENSORFACTORY_H
#define VANTREL_ASERIALSENSORFACTORY_H

#include "ISensorFactory.h"

#include "ISettingsFormRunner.h"

#include <memory>
#include <string>
#include <vector>

// The base of the factories of serial-port sensors. Their sections hold the device ("device"), the
// size of the buffer one update reads into ("bufferSize"), the age in milliseconds at which data
// counts as lost ("timeoutMs") and the port's rate ("baudRate"); a key that is absent reads as an
// empty text or 0. A derived factory names itself and its types and makes the sensor.
class ASerialSensorFactory : public ISensorFactory {
 public:
  // `shownDevice` is what the settings form offers for a section without a device; without `forms`
  // (no screen) there is no settings form.
  ASerialSensorFactory(std::unique_ptr<ISettingsFormRunner> forms, std::vector<ISensorData::Type> types,
                       std::string shownDevice);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // Runs the settings form on the section; true when the user confirmed it. The factory takes the
  // new values at the next loadSetupFromIni.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return types; }
  bool isDataTypeSupported(ISensorData::Type type) override;

  const std::string& getDevicePath() const { return devicePath; }
  int getBufferSize() const { return bufferSize; }
  int getTimeoutMs() const { return timeoutMs; }
  int getBaudRate() const { return baudRate; }

 protected:
  std::string devicePath = "/dev/ttyUSB0";
  int bufferSize = 256;
  int timeoutMs = 1100;
  int baudRate = 4800;

 private:
  std::unique_ptr<ISettingsFormRunner> forms;
  const std::vector<ISensorData::Type> types;
  const std::string shownDevice;
};

#endif
